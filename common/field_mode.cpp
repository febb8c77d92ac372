#include "common/field_mode.h"

namespace vorn {

std::optional<FieldMode> fieldModeFromNumber(long long number) {
    switch (number) {
        case 0: return FieldMode::ReducedField;
        case 1: return FieldMode::HighFrequency;
        case 2: return FieldMode::CrossedMagnetic;
        default: return std::nullopt;
    }
}

}  // namespace vorn
