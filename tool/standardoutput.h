#pragma once
// The tool's standard output as a stream that remembers why a write failed, so that a file
// that has reached its size limit is reported as an I/O error, and a pipe whose reader has
// gone (dump | head) ends the tool quietly, as it ends other filters.

#include <cstdio>
#include <streambuf>

namespace corvane::tool {

// The exit status of a tool whose reader closed the pipe: what the shell shows for a filter
// that the broken pipe ended (128 + SIGPIPE).
inline constexpr int kExitBrokenPipe = 141;

class StdioOutput : public std::streambuf {
public:
    explicit StdioOutput(std::FILE* file) : file_(file) {}
    // The errno of the first failed write or flush; 0 while all went well.
    int failure() const { return failure_; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    std::FILE* file_;
    int failure_ = 0;
};

// The failure noted by stream's buffer when it is a StdioOutput, else 0.
int OutputFailure(const std::streambuf* buffer);

}  // namespace corvane::tool
