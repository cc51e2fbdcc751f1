// Workbooks whose size on disk hides what they would take to hold: each is read within a
// fixed memory ceiling, a sparse one still opens, and what the readers cannot hold is a
// clear error instead of an empty database.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/data/ComError.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Field.h"
#include "platform/data/Recordset.h"
#include "tests/support/TestSupport.h"

namespace {

// Writes a workbook of one sheet from its cells: "sparse" (A1 and BXO1048576), "bomb" (one
// inline string of 400 MB, a few hundred KB compressed) or "shared N" (a shared string of
// N characters). Only the parts the reader needs.
void WriteXlsx(const std::string& path, const std::string& kind) {
    // Column BXO is 2 * 676 + 24 * 26 + 15 = 1991, so a full grid for the sparse sheet would need
    // 1048576 * 1991, over two billion cells. The long inline string is written in 1 MB pieces to
    // keep the script itself small. The shared character takes 3 bytes in UTF-8, which tells a
    // limit in characters from one in bytes.
    const std::string script =
        "import sys, zipfile\n"
        "path, kind = sys.argv[1], sys.argv[2:]\n"
        "z = zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED)\n"
        "z.writestr('xl/workbook.xml', '<workbook xmlns:r=\"r\"><sheets>"
        "<sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>')\n"
        "z.writestr('xl/_rels/workbook.xml.rels', '<Relationships>"
        "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>')\n"
        "head = '<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Name"
        "</t></is></c></row>'\n"
        "tail = '</sheetData></worksheet>'\n"
        "if kind[0] == 'sparse':\n"
        "    z.writestr('xl/worksheets/sheet1.xml', head + '<row r=\"1048576\">"
        "<c r=\"BXO1048576\"><v>7</v></c></row>' + tail)\n"
        "elif kind[0] == 'bomb':\n"
        "    with z.open('xl/worksheets/sheet1.xml', 'w') as f:\n"
        "        f.write((head + '<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>').encode())\n"
        "        for _ in range(400):\n"
        "            f.write(b'A' * (1 << 20))\n"
        "        f.write(('</t></is></c></row>' + tail).encode())\n"
        "else:\n"
        "    z.writestr('xl/sharedStrings.xml', '<sst><si><t>' + '\\u5f20' * int(kind[1]) + "
        "'</t></si></sst>')\n"
        "    z.writestr('xl/worksheets/sheet1.xml', head + '<row r=\"2\"><c r=\"A2\" t=\"s\">"
        "<v>0</v></c></row>' + tail)\n"
        "z.close()\n";
    WriteFileBytes(path + ".py", script);
    // The path is quoted but kind is not, so the shell splits "shared 32767" into the two
    // arguments the script expects. The script must exit with 0, or there is no complete workbook
    // to test.
    ASSERT_EQ(std::system(("/usr/bin/python3 '" + path + ".py' '" + path + "' " + kind).c_str()),
              0);
}

// An Excel 97-2003 workbook from python3-xlwt with a cell of the given length, its
// allocation table sector overwritten when asked.
void WriteXls(const std::string& path, int length, bool damageAllocationTable) {
    // Row 0 is the heading and rows 1 to 199 hold data, with the long cell in row 1. The number
    // read at 0x4C is that of the first allocation table sector. A 512-byte header precedes sector
    // 0, so sector n starts at 512 * (n + 1), and zeroing that range leaves the rest of the file
    // as it was.
    const std::string script =
        "import sys, struct, xlwt\n"
        "b = xlwt.Workbook(encoding='utf-8')\n"
        "s = b.add_sheet('Sheet1')\n"
        "s.write(0, 0, 'Name')\n"
        "for r in range(1, 200): s.write(r, 0, 'x' * int(sys.argv[2]) if r == 1 else 'row')\n"
        "b.save(sys.argv[1])\n"
        "if sys.argv[3] == '1':\n"
        "    data = bytearray(open(sys.argv[1], 'rb').read())\n"
        "    fat = struct.unpack_from('<I', data, 0x4C)[0]\n"
        "    data[512 * (fat + 1):512 * (fat + 2)] = bytes(512)\n"
        "    open(sys.argv[1], 'wb').write(data)\n";
    WriteFileBytes(path + ".py", script);
    ASSERT_EQ(std::system(("/usr/bin/python3 '" + path + ".py' '" + path + "' " +
                           std::to_string(length) + " " + (damageAllocationTable ? "1" : "0"))
                              .c_str()),
              0);
}

CString XlsxString(const std::string& path) {
    return "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" +
           CConnectionString::QuoteValue(CString::FromUTF8(path)) +
           ";Extended Properties=Excel 12.0;Persist Security Info=False";
}

// The extended properties contain semicolons of their own, so they stand in quotes to remain one
// value.
CString XlsString(const std::string& path) {
    return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" +
           CConnectionString::QuoteValue(CString::FromUTF8(path)) +
           ";Extended Properties=\"Excel 8.0;HDR=YES;IMEX=0;ReadOnly=False\"";
}

// Null is handled first because ToString throws on it; an empty cell then reads as empty text.
std::string TextOf(const _variant_t& value) {
    return value.IsNull() ? std::string() : value.ToString().utf8_string();
}

// What opening a connection gives: the error's text, or what the sheet holds.
std::string OpenAndDescribe(const CString& connect) {
    // Declared outside the try block, so that the error list can still be read from the connection
    // after Open has thrown.
    auto connection = std::make_shared<Connection>();
    try {
        connection->Open(connect);
        auto rs = std::make_shared<Recordset>();
        rs->Open("SELECT * FROM [Sheet1$]", connection, adOpenStatic, adLockReadOnly, adCmdText);
        std::string text = "rows " + std::to_string(rs->GetRecordCount()) + " columns " +
                           std::to_string(rs->GetFields()->GetCount());
        if (!rs->GetadoEOF()) {
            // Fields count from 0, so the last of 1991 columns has index 1990.
            const long last = rs->GetFields()->GetCount() - 1;
            // Three bytes of each cell are enough to recognise it and keep the result short, even
            // for a cell of 32767 characters.
            text += " first " + TextOf(rs->GetCollect(0L)).substr(0, 3) + " last " +
                    TextOf(rs->GetCollect(last)).substr(0, 3);
        }
        return text;
    } catch (const _com_error&) {
        const ErrorPtr error = connection->GetErrors()->GetItem(0);
        return "error " + (error ? error->GetDescription().utf8_string() : std::string());
    }
}

// The second number in statm is the resident size in pages, so it is multiplied by the page size.
// If the process file cannot be read the result is 0, which does not count as over the ceiling.
long ResidentBytes(pid_t pid) {
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// What the parent learns about the child: whether it had to be killed, and the text it sent back
// through the pipe.
struct ChildResult {
    bool overCeiling = false;
    std::string output;
};

// Runs work in a child process, killed once it holds more than ceiling bytes beyond what
// it started with; a polled limit, since the sanitizers' reserved address space rules out
// an address-space limit.
ChildResult RunWithinCeiling(const std::function<std::string()>& work, long ceiling) {
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    // Measured before the fork because the child starts out as a copy of this process. If the test
    // program holds 100 MB, a ceiling of 256 MB lets the child reach 356 MB.
    const long start = ResidentBytes(getpid());
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const std::string output = work();
        if (write(pipeEnds[1], output.data(), output.size()) < 0)
            _exit(2);
        // The child leaves by _exit, so it neither runs the remaining tests nor flushes output
        // buffers and exit handlers copied from the parent.
        _exit(0);
    }
    close(pipeEnds[1]);
    // A blocking read would wait until the child writes, and its memory would go unwatched for
    // that time.
    fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
    ChildResult result;
    const auto drain = [&] {
        char buffer[4096];
        // The loop stops at 0, when the child has closed its end, and at -1, when nothing is
        // waiting yet.
        for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
            result.output.append(buffer, static_cast<std::size_t>(n));
    };
    int status = 0;
    // With WNOHANG waitpid returns 0 while the child still runs. Emptying the pipe on each turn
    // keeps a child with much output from blocking on a full pipe and never ending.
    while (waitpid(child, &status, WNOHANG) == 0) {
        drain();
        if (ResidentBytes(child) - start > ceiling) {
            result.overCeiling = true;
            kill(child, SIGKILL);
            // The killed child still has to be waited for, or it would stay behind as a zombie.
            waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The child may write and exit after the last turn's read, so what is left in the pipe is
    // collected once more.
    drain();
    close(pipeEnds[0]);
    return result;
}

// 256 MB is well below the 400 MB string, so a reader that first unpacks the whole cell goes over
// it.
constexpr long kCeiling = 256L << 20;

}  // namespace

// Creates each workbook in this process and opens it in a child, so that only the reader's memory
// counts against the ceiling.
TEST(WorkbookLimits, WorkbooksAreReadWithinAFixedMemoryCeiling) {
    CTempFolder folder;
    struct Case {
        const char* kind;
        const char* expected;
    };
    // A1 becomes the column name, and the empty rows between it and the last one are not counted,
    // hence one row for the sparse sheet. Its first cell is null, which leaves two spaces after
    // "first". The two shared strings lie on either side of the limit: 32767 characters are read,
    // 32768 are an error.
    const Case cases[] = {
        {"sparse", "rows 1 columns 1991 first  last 7"},
        {"bomb", "a cell holds more than 32767 characters"},
        {"shared 32767", "rows 1 columns 1 first "},
        {"shared 32768", "a cell holds more than 32767 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The position in the array gives each case a file of its own: book0.xlsx, book1.xlsx and
        // so on.
        const std::string path = folder.File("book" + std::to_string(&c - cases) + ".xlsx");
        WriteXlsx(path, c.kind);
        const ChildResult result =
            RunWithinCeiling([&] { return OpenAndDescribe(XlsxString(path)); }, kCeiling);
        EXPECT_FALSE(result.overCeiling);
        // The expected text may stand anywhere in the output, since the error cases name only the
        // part that matters.
        EXPECT_NE(result.output.find(c.expected), std::string::npos) << result.output;
    }
}

TEST(WorkbookLimits, Excel97WorkbooksTheReaderCannotReadAreErrors) {
    CTempFolder folder;
    struct Case {
        const char* name;
        int length;
        bool damaged;
        const char* expected;
    };
    // The sound workbook shows that the generated files can be read at all, so the two errors come
    // from the damage and from the long cell. Unlike in the xlsx case above, 32767 characters are
    // already too many here.
    const Case cases[] = {
        {"sound", 100, false, "rows 199 columns 1"},
        {"damaged allocation table", 10, true,
         "error External table is not in the expected "
         "format"},
        {"cell of 32767 characters", 32767, false,
         "error External table is not in the "
         "expected format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same file, so a workbook must be written before it is opened.
        const std::string path = folder.File("book.xls");
        WriteXls(path, c.length, c.damaged);
        const std::string output = OpenAndDescribe(XlsString(path));
        // Position 0 means that the output has to begin with the expected text; a text not found
        // gives npos and fails as well.
        EXPECT_EQ(output.find(c.expected), 0u) << output;
    }
}
