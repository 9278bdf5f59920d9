// Windows has neither SIGPIPE nor SIGXFSZ: a write to a closed pipe or past a size limit
// fails with an error code, which is reported like any other. Nothing to set.

#include "data/writesignals.h"

namespace corvane {

void IgnoreWriteSignals() {}

}  // namespace corvane
