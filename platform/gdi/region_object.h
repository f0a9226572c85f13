// The object behind a region handle.
#pragma once

#include "gdi/objects.h"
#include "gdi/region.h"

namespace gdi {

struct RegionObject : GdiObject {
    static constexpr ObjectType kType = ObjectType::Region;
    RegionObject() : GdiObject(kType) {}
    Region region;
};

// NULLREGION, SIMPLEREGION or COMPLEXREGION.
int RegionComplexity(const Region& region);

}  // namespace gdi
