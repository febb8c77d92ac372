/*
 * Maps a file's field-mode number back to its mode by checking each listed mode.
 */
#include "common/field_mode.h"

namespace vorn {

std::optional<FieldMode> fieldModeFromNumber(long long number) {
    for (FieldMode mode : kFieldModes) {
        if (number == fieldModeNumber(mode)) return mode;
    }
    return std::nullopt;
}

}  // namespace vorn
