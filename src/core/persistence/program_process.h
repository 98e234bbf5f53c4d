#pragma once

#include <QtGlobal>

namespace kinvarro {

/// Whether process `pid` runs on this machine and runs this program. An id the
/// system has since given to another program, and a process that has ended
/// but is not reaped yet (a zombie), hold nothing open. A process whose
/// program cannot be seen (another user's) counts as this program's.
bool programRunning(qint64 pid);

}  // namespace kinvarro
