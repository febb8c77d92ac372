// The system's reason for a failed call, for messages the user reads.
#pragma once

#include <string>

namespace vorn::setup {

// The reason for the errno value `error` ("Permission denied"), in English whatever
// the user's language like every other message; "error <n>" for a value the
// system does not describe.
std::string systemReason(int error);

}  // namespace vorn::setup
