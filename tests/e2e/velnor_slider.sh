# Sourced by the scripts that mark a range on Velnor's slider with a real Shift-drag.
#
#   slider_points           from VIEW_X and VIEW_Y (view_origin): THUMB_Y, the height of the
#                           thumb's middle, RANGE_FROM and RANGE_TO, the thumb at 0 and 200 pixels
#                           to the right of it, and TEXT_LINE, "x y width height" of the text
#                           line under the slider
#   shift_drag              presses the button on the thumb with Shift held, drags it from
#                           RANGE_FROM to RANGE_TO and lets go of both
#   range_shown <png>       takes a screenshot to <png>; whether the text line differs from
#                           TEXT_BEFORE and the channel at the middle of the range shows the
#                           selection colour

# The colour of one pixel of a screenshot, as "r,g,b".
pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# The slider: client 20,40 to 360,100 of the view, with a one-pixel border; the thumb starts at 0,
# at the left end of the channel. The text line is at 80,120 of the view.
slider_points() {
    THUMB_Y=$((VIEW_Y + 40 + 30))
    RANGE_FROM=$((VIEW_X + 20 + 13))
    RANGE_TO=$((RANGE_FROM + 200))
    CHANNEL=("$(((RANGE_FROM + RANGE_TO) / 2))" "$((VIEW_Y + 40 + 28))")
    TEXT_LINE=("$((VIEW_X + 80))" "$((VIEW_Y + 120))" 340 20)
    TEXT_BEFORE=$(screen_part "${TEXT_LINE[@]}")
}

shift_drag() {
    local x
    xdotool mousemove "$RANGE_FROM" "$THUMB_Y" keydown shift mousedown 1
    for ((x = RANGE_FROM; x <= RANGE_TO; x += 20)); do
        xdotool mousemove "$x" "$THUMB_Y"
    done
    xdotool mousemove "$RANGE_TO" "$THUMB_Y" mouseup 1 keyup shift
}

range_shown() {
    import -window root "$1" || return 1
    [[ $(convert "$1" -crop "${TEXT_LINE[2]}x${TEXT_LINE[3]}+${TEXT_LINE[0]}+${TEXT_LINE[1]}" +repage rgb:- | md5sum) != "$TEXT_BEFORE" &&
        $(pixel "$1" "${CHANNEL[@]}") == "0,0,128" ]]
}
