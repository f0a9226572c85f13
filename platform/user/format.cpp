// wsprintf: formatted text into a caller's buffer, which the platform caps at 1024 characters.
#include <cstdarg>
#include <cstdio>

#include "winuser.h"

namespace {

constexpr int kMaxOutput = 1024;

}  // namespace

int wvsprintfA(LPSTR buffer, LPCSTR format, va_list args)
{
    if (buffer == nullptr || format == nullptr)
        return 0;
    int n = std::vsnprintf(buffer, kMaxOutput, format, args);
    if (n < 0) {
        buffer[0] = '\0';
        return 0;
    }
    return n < kMaxOutput ? n : kMaxOutput - 1;
}

int wsprintfA(LPSTR buffer, LPCSTR format, ...)
{
    va_list args;
    va_start(args, format);
    int n = wvsprintfA(buffer, format, args);
    va_end(args);
    return n;
}
