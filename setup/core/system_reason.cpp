/*
 * Turns an errno value into the system's description, or "error <n>" when there is none.
 */
#include "setup/core/system_reason.h"

#include <string.h>

namespace vorn::setup {

std::string systemReason(int error) {
    const char* reason = ::strerrordesc_np(error);
    return reason ? std::string(reason) : "error " + std::to_string(error);
}

}  // namespace vorn::setup
