#pragma once
// The tool's exit statuses. 0 done; 1 the tables differ (diff) or a patch's "from" values do
// not match the file (apply, nothing written); 2 a usage error or a patch or sheet that does
// not read (diff: any trouble, as diff(1)); 3 an I/O error; 4 another program kept the file's
// write lock for the whole wait (set, apply, import; nothing written).

namespace corvane::tool {

inline constexpr int kExitDone = 0;
inline constexpr int kExitDiffer = 1;
inline constexpr int kExitConflict = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitIo = 3;
inline constexpr int kExitLocked = 4;

}  // namespace corvane::tool
