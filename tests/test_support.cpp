#include "test_support.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kinvarro::test {

int addPerson(Document &doc, int x, int y, int mother, int father, const std::string &name) {
    tnode node;
    node.id = 0x100 + doc.NodeTable.NodeCount();
    node.x = x;
    node.y = y;
    node.motherIndex = mother;
    node.fatherIndex = father;
    node.name = name;
    const int index = doc.NodeTable.append(std::move(node));
    doc.MeasureNameExtent(index);
    return index;
}

QByteArray wideCanvasGif() {
    return QByteArray::fromBase64("R0lGODlhAfYAAAAAACwAAAAAAQACAkQBADs=");
}

ForkedChild::ForkedChild(State state) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only calls that are safe after fork() in a process with threads.
        if (state == State::Running)
            for (;;)
                ::pause();
        ::_exit(0);
    }
    pid_ = pid;
    if (pid > 0 && state == State::Ended) {
        // Waits for the end but leaves the child unreaped.
        siginfo_t info{};
        ::waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT);
    }
}

ForkedChild::~ForkedChild() {
    if (pid_ <= 0)
        return;
    ::kill(pid_t(pid_), SIGKILL);
    ::waitpid(pid_t(pid_), nullptr, 0);
}

}  // namespace kinvarro::test
