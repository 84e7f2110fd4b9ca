// leontief-calc on a real Windows console: this program makes a console of its own, starts the
// tool on it with a table from a file, and reads the console's screen back character by
// character. The Russian texts of standard output and standard error must be there as written;
// a tool that wrote UTF-8 bytes to the console would show them in the console's code page.
//
// Usage: console_readback leontief-calc.exe
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::wstring Wide(const std::string& utf8) {
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                        length);
    return wide;
}

std::string Utf8(const std::wstring& wide) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length,
                        nullptr, nullptr);
    return utf8;
}

// A file with the text, for the tool's standard input; inheritable.
HANDLE InputFile(const std::wstring& path, const std::string& text) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_TEMPORARY, nullptr);
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, &inherit, OPEN_EXISTING, 0,
                       nullptr);
}

// Runs the tool with the console as standard output and standard error; its exit status.
DWORD RunOnConsole(const std::wstring& tool, const std::wstring& arguments, HANDLE input,
                   HANDLE console) {
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = input;
    start.hStdOutput = console;
    start.hStdError = console;
    PROCESS_INFORMATION process{};
    std::wstring line = L"\"" + tool + L"\" " + arguments;
    if (!CreateProcessW(tool.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &start, &process)) {
        std::fprintf(stderr, "cannot start the tool: error %lu\n", GetLastError());
        return 255;
    }
    WaitForSingleObject(process.hProcess, 60000);
    DWORD status = 255;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
}

// The screen's rows, blanks at their ends dropped, each ended by LF.
std::wstring Screen(HANDLE console, SHORT columns, SHORT rows) {
    std::wstring screen;
    std::vector<wchar_t> row(static_cast<std::size_t>(columns));
    for (SHORT y = 0; y < rows; ++y) {
        DWORD read = 0;
        ReadConsoleOutputCharacterW(console, row.data(), static_cast<DWORD>(columns), {0, y},
                                    &read);
        std::wstring text(row.data(), read);
        text.erase(text.find_last_not_of(L' ') + 1);
        screen += text + L'\n';
    }
    return screen;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: console_readback leontief-calc.exe\n");
        return 2;
    }
    const std::wstring tool = Wide(argv[1]);
    FreeConsole();
    if (!AllocConsole()) {
        std::fprintf(stderr, "no console: error %lu\n", GetLastError());
        return 1;
    }
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inherit, OPEN_EXISTING, 0, nullptr);
    DWORD mode = 0;
    if (console == INVALID_HANDLE_VALUE || !GetConsoleMode(console, &mode)) {
        std::fprintf(stderr, "CONOUT$ is no console\n");
        return 1;
    }
    // Wide and tall enough that no line of the report wraps or scrolls away.
    const SHORT columns = 160, rows = 200;
    SetConsoleScreenBufferSize(console, {columns, rows});
    // The code page a Russian Windows console starts with: bytes would show as CP866.
    SetConsoleOutputCP(866);

    wchar_t directory[MAX_PATH];
    GetTempPathW(MAX_PATH, directory);
    const std::wstring path = std::wstring(directory) + L"console_readback_input.txt";
    // The first worked example, then a table that fails with a Russian message on standard error.
    HANDLE input = InputFile(path, "0.2\t0.3\t100\n0.1\t0.4\t200\n\n0.2\tx\t1\n1\t1\t1\n");
    const DWORD status =
        RunOnConsole(tool, L"--report --names \"Промышленность,Связь\"", input, console);
    CloseHandle(input);
    DeleteFileW(path.c_str());
    const std::string screen = Utf8(Screen(console, columns, rows));

    int failures = 0;
    if (status != 1) {
        std::fprintf(stderr, "FAIL: exit status %lu, not 1 (a table failed)\n", status);
        ++failures;
    }
    const char* const expected[] = {
        "266.666666666667\n377.777777777778\n\nМатрица полных затрат S = (E − A)⁻¹:\n",
        "Промышленность   1.33333333333333  0.666666666666667\n",
        "Условно чистая продукция   186.666666666667  113.333333333333\n",
        "Матрица A продуктивна: все ведущие элементы шагов исключения положительны",
        // Standard error, on the same console.
        "table 2: Ошибка при вводе потребления/производства: строка 1, столбец 2: «x»\n",
    };
    for (const char* text : expected) {
        if (screen.find(text) == std::string::npos) {
            std::fprintf(stderr, "FAIL: the console does not show: %s\n", text);
            ++failures;
        }
    }
    if (failures > 0) {
        std::fprintf(stderr, "--- the console's screen:\n%s", screen.c_str());
        return 1;
    }
    std::printf("the console shows the tool's Russian text (%zu bytes of screen)\n", screen.size());
    return 0;
}
