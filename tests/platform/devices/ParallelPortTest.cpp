/*
 * Tests the port class with ordinary files and FIFOs in place of a printer device. Open must
 * refuse a path that is missing, locked or has no reader, and must not create it; Write must
 * deliver all bytes in order, even more than a pipe holds at once.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/devices/ParallelPort.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(ParallelPort, WritesEveryByteToAnExistingFile) {
    CTempFolder folder;
    const std::string path = folder.File("lp0");
    WriteFileBytes(path, "");
    CParallelPort port;
    ASSERT_TRUE(port.Open(CString::FromUTF8(path)));
    const std::string track(70000, 'T');  // more than one write takes in a pipe
    EXPECT_TRUE(
        port.Write("\x1b"
                   "a"));
    EXPECT_TRUE(port.Write(track));
    port.Close();
    EXPECT_EQ(ReadFileBytes(path), std::string("\x1b"
                                               "a") +
                                       track);
}

TEST(ParallelPort, MissingBusyOrUnreadPortsFailToOpen) {
    CTempFolder folder;
    CParallelPort port;
    EXPECT_FALSE(port.Open(CString::FromUTF8(folder.File("absent"))));
    EXPECT_FALSE(PathExists(folder.File("absent"))) << "nothing is created";

    const std::string fifo = folder.File("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing normally blocks until a reader comes, so this must fail at once
    // instead of hanging.
    EXPECT_FALSE(port.Open(CString::FromUTF8(fifo))) << "nobody reads the FIFO";

    const std::string busy = folder.File("busy");
    WriteFileBytes(busy, "");
    // flock belongs to the open file, not the process, so this lock shuts out the port even within
    // one process. Closing the descriptor releases it.
    const int holder = open(busy.c_str(), O_WRONLY);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    EXPECT_FALSE(port.Open(CString::FromUTF8(busy)));
    close(holder);
    EXPECT_TRUE(port.Open(CString::FromUTF8(busy)));
    EXPECT_FALSE(CParallelPort().Write("x")) << "a closed port takes nothing";
}

TEST(ParallelPort, AnotherProcessReadsWhatGoesThroughAFifo) {
    CTempFolder folder;
    const std::string fifo = folder.File("lp0");
    const std::string copy = folder.File("received");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const pid_t reader = fork();
    if (reader == 0) {
        // The paths are passed as $1 and $2, with "sh" filling $0, so the shell does not parse
        // them.
        execlp("sh", "sh", "-c", "cat \"$1\" > \"$2\"", "sh", fifo.c_str(), copy.c_str(), nullptr);
        _exit(127);
    }
    CParallelPort port;
    bool opened = false;
    // Open fails until cat has opened its end, so it is tried up to 200 times with 10 ms pauses,
    // about two seconds.
    for (int i = 0; i < 200 && !opened; ++i) {
        opened = port.Open(CString::FromUTF8(fifo));
        if (!opened)
            usleep(10000);
    }
    ASSERT_TRUE(opened);
    const std::string data(200000, 'M');
    EXPECT_TRUE(port.Write(data));
    // cat ends only when the writing side is closed; without this, waitpid would not return.
    port.Close();
    int status = 0;
    waitpid(reader, &status, 0);
    EXPECT_EQ(ReadFileBytes(copy), data);
}

}  // namespace
