/*
 * Passes stream output straight to a C FILE and keeps the errno of the first failure; later writes
 * and flushes then fail at once, so that errno is not replaced.
 */
#include "tool/standardoutput.h"

#include <cerrno>

namespace corvane::tool {

StdioOutput::int_type StdioOutput::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        // not_eof gives a value other than eof, so a good flush is not taken for a failure.
        return sync() == 0 ? traits_type::not_eof(c) : traits_type::eof();
    }
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize StdioOutput::xsputn(const char* text, std::streamsize count) {
    if (failure_ != 0) {
        return 0;
    }
    // A failing fwrite need not set errno, so it is cleared first and EIO stands in when it stays
    // 0.
    errno = 0;
    const std::size_t written = std::fwrite(text, 1, static_cast<std::size_t>(count), file_);
    if (written != static_cast<std::size_t>(count)) {
        failure_ = errno != 0 ? errno : EIO;
    }
    return static_cast<std::streamsize>(written);
}

int StdioOutput::sync() {
    if (failure_ != 0) {
        return -1;
    }
    errno = 0;
    if (std::fflush(file_) != 0) {
        failure_ = errno != 0 ? errno : EIO;
        return -1;
    }
    return 0;
}

int OutputFailure(const std::streambuf* buffer) {
    const auto* output = dynamic_cast<const StdioOutput*>(buffer);
    return output == nullptr ? 0 : output->failure();
}

}  // namespace corvane::tool
