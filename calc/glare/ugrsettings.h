// Settings of the UGR table (settings section UGR).
#pragma once

namespace brisel {

// The luminaire lattice of the room tables (calc/glare/ugr.h).
enum class UgrSpacing { Quarter, Full };

struct UgrSettings {
    UgrSpacing spacing = UgrSpacing::Quarter;  // stored as the ratio 0.25 or 1
};

}  // namespace brisel
