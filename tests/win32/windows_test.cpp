// The program's windows on the Win32 layer, driven by the messages a user's keys and clicks
// make: the road of one calculation, the input errors and the default error report, the names,
// a new table, the help window, the About box and the program's exits.
#include "Startup.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Win32TestSupport.h"
#include "platform/Application.h"

#include "ControlImpl.h"
#include "MenuImpl.h"
#include "Win32ApplicationImpl.h"
#include "Win32FormImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace testing_win32;
using platform::Application;

namespace {

const char kTitle[] = "Модель Леонтьева многоотраслевой экономики";

HWND WindowOf(const platform::TForm& form) {
    return Win32Impl(form).Window();
}

HWND WindowOf(const platform::TControl& control) {
    return control.Impl().Window();
}

// The count dialog answered with `count`, or cancelled when it is null.
void AnswerCountDialog(BoxAnswerer& answerer, const char* count) {
    answerer.answer = [count](HWND box) {
        if (WindowText(box) != "Отрасли экономики") {
            return;
        }
        if (count == nullptr) {
            PressDialogButton(box, IDCANCEL);
        } else {
            TypeIntoDialog(box, count);
            PressDialogButton(box, IDOK);
        }
    };
}

void ChooseMenuItem(const platform::TMenuItem& item) {
    SendMessageW(WindowOf(*Form1), WM_COMMAND, MAKEWPARAM(item.Impl().command, 0), 0);
    Pump();
}

void ClickPanel(const platform::TPanel& panel) {
    Click(WindowOf(panel), 5, 5);
    Pump();
}

// Clicks the cell and types the text as a user does: the first key opens the editor, which
// takes the rest; Enter closes it.
void TypeIntoCell(platform::TStringGrid& grid, int column, int row, const std::string& text) {
    HWND window = WindowOf(grid);
    Click(window, column * (platform::Scaled(grid.ColWidths(0)) + 1) + 5,
          row * (platform::Scaled(grid.RowHeights(0)) + 1) + 5);
    PostChars(window, text.substr(0, 1));
    HWND editor = FindWindowExW(window, nullptr, L"Edit", nullptr);
    ASSERT_NE(editor, nullptr);
    PostChars(editor, text.substr(1));
    PostKey(editor, VK_RETURN);
}

void TypeNames(const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        platform::TEdit& field = SectorNameField(static_cast<int>(i) + 1);
        field.SetFocus();
        PostChars(WindowOf(field), names[i]);
    }
}

using Table = std::vector<std::vector<std::string>>;

// The windows as the program creates them, the count dialog answered; no splash window.
struct ProgramTest : testing::Test {
    BoxAnswerer boxes;

    void StartUp(const char* count) {
        Application->SetTitle(kTitle);
        AnswerCountDialog(boxes, count);
        CreateForms();
        Pump();
        boxes.boxes.clear();
    }

    // The names typed and OK pressed by Enter: the table window comes up.
    void EnterNames(const std::vector<std::string>& names) {
        TypeNames(names);
        PostKey(WindowOf(SectorNameField(1)), VK_RETURN);
    }

    void TearDown() override {
        Application->DestroyForms();
        SectorCount = 0;
        Pump();
    }
};

struct Example {
    const char* count;
    Table table;
    std::vector<std::string> grossOutput;
};

const Example kExamples[] = {
    {"2", {{"0.2", "0.3", "100"}, {"0.1", "0.4", "200"}}, {"266.666666666667", "377.777777777778"}},
    {"3",
     {{"0.1", "0.2", "0.1", "100"}, {"0.3", "0.1", "0.2", "150"}, {"0.2", "0.1", "0.3", "200"}},
     {"229.07949790795", "331.589958158996", "398.535564853557"}},
};

TEST_F(ProgramTest, TheRoadOfOneCalculationWithBothWorkedExamples) {
    for (const Example& example : kExamples) {
        StartUp(example.count);
        const int n = static_cast<int>(example.table.size());
        EXPECT_TRUE(Form2->Visible());
        std::vector<std::string> names;
        for (int i = 1; i <= n; ++i) {
            names.push_back("Отрасль №" + std::to_string(i));
        }
        EnterNames(names);
        ASSERT_TRUE(Form1->Visible());
        EXPECT_FALSE(Form2->Visible());
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(Form1->StringGrid3.Cells(0, i), names[static_cast<std::size_t>(i)]);
            EXPECT_EQ(Form1->StringGrid2.Cells(i, 0), names[static_cast<std::size_t>(i)]);
        }
        for (int row = 0; row < n; ++row) {
            for (int column = 0; column <= n; ++column) {
                TypeIntoCell(
                    Form1->StringGrid1, column, row,
                    example.table[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
            }
        }
        ClickPanel(Form1->Panel2);
        EXPECT_TRUE(boxes.boxes.empty());
        ASSERT_TRUE(Form3->Visible());
        EXPECT_FALSE(Form1->Visible());
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(Form3->StringGrid1.Cells(0, i), names[static_cast<std::size_t>(i)]);
            EXPECT_EQ(Form3->StringGrid1.Cells(1, i),
                      example.grossOutput[static_cast<std::size_t>(i)]);
        }
        ClickPanel(Form3->Panel3);
        EXPECT_TRUE(Form1->Visible());
        EXPECT_FALSE(Form3->Visible());
        EXPECT_EQ(Form3->StringGrid1.Cells(1, 0), "");
        // The names stand beside the values again at the next calculation.
        EXPECT_EQ(Form3->StringGrid1.Cells(0, 0), names[0]);
        TearDown();
    }
}

// A decimal comma in the user's regional settings, as Russian settings have it.
// The user's decimal symbol for one scope, told to the program as the system tells it.
class RegionalDecimal {
public:
    explicit RegionalDecimal(const wchar_t* symbol) {
        GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_, 8);
        Set(symbol);
    }
    ~RegionalDecimal() { Set(saved_); }

private:
    static void Set(const wchar_t* symbol) {
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol);
        SendMessageW(Win32Impl(*Application).Window(), WM_SETTINGCHANGE, 0,
                     reinterpret_cast<LPARAM>(L"intl"));
    }
    wchar_t saved_[8] = {};
};

TEST_F(ProgramTest, TheDecimalCommaOfTheRegionalSettings) {
    const RegionalDecimal comma(L",");
    ASSERT_EQ(Application->DecimalSeparator(), ',');
    StartUp("2");
    EnterNames({"А", "Б"});
    const Table table{{"0,2", "0,3", "100"}, {"0,1", "0,4", "200"}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            TypeIntoCell(Form1->StringGrid1, column, row,
                         table[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
        }
    }
    ClickPanel(Form1->Panel2);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(Form3->StringGrid1.Cells(1, 0), "266,666666666667");
    EXPECT_EQ(Form3->StringGrid1.Cells(1, 1), "377,777777777778");
}

TEST_F(ProgramTest, InputErrorsShowTheirBoxAndChangeNothing) {
    const struct {
        int column;
        int row;
        const char* text;
        const char* message;
    } cases[] = {
        {1, 0, "", "Ошибка при вводе потребления/производства"},
        {0, 1, "abc", "Ошибка при вводе потребления/производства"},
        {2, 1, "", "Ошибка при вводе конечного продукта"},
        {2, 0, "1E400", "Ошибка при вводе конечного продукта"},
    };
    StartUp("2");
    EnterNames({"А", "Б"});
    for (const auto& c : cases) {
        boxes.boxes.clear();
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 3; ++column) {
                Form1->StringGrid1.SetCells(column, row,
                                            kExamples[0].table[static_cast<std::size_t>(row)]
                                                              [static_cast<std::size_t>(column)]);
            }
        }
        Form1->StringGrid1.SetCells(c.column, c.row, c.text);
        ClickPanel(Form1->Panel2);
        ASSERT_EQ(boxes.boxes.size(), 1u) << c.text;
        EXPECT_EQ(boxes.boxes[0].caption, "Error");
        EXPECT_EQ(boxes.boxes[0].text, c.message);
        EXPECT_TRUE(boxes.boxes[0].othersDisabled);
        EXPECT_TRUE(Form1->Visible());
        EXPECT_FALSE(Form3->Visible());
        EXPECT_EQ(Form1->StringGrid1.Cells(c.column, c.row), c.text);
        // The panel never stays pressed after a box.
        EXPECT_EQ(Form1->Panel2.BevelInner(), platform::TBevelCut::None);
    }
}

TEST_F(ProgramTest, AZeroPivotReachesTheDefaultErrorReport) {
    StartUp("2");
    EnterNames({"А", "Б"});
    const Table table{{"1", "0.5", "1"}, {"0.5", "0", "1"}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            Form1->StringGrid1.SetCells(
                column, row,
                table[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
        }
    }
    ClickPanel(Form1->Panel2);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, kTitle);
    EXPECT_EQ(boxes.boxes[0].text, "Floating point division by zero.");
    EXPECT_TRUE(Form1->Visible());
    EXPECT_FALSE(Form3->Visible());
}

TEST_F(ProgramTest, ANewTableOfFiveThenThreeSectorsAndARefusedCountKeepsTheTable) {
    StartUp("5");
    EnterNames({"1", "2", "3", "4", "5"});
    EXPECT_EQ(Form1->StringGrid1.ColCount(), 6);
    Form1->StringGrid1.SetCells(0, 0, "0.1");

    AnswerCountDialog(boxes, "3");
    ChooseMenuItem(Form1->N2);
    EXPECT_FALSE(Form1->Visible());
    ASSERT_TRUE(Form2->Visible());
    EXPECT_EQ(Form1->StringGrid1.ColCount(), 4);
    EXPECT_EQ(Form1->StringGrid1.RowCount(), 3);
    EXPECT_EQ(Form1->StringGrid1.Cells(0, 0), "");
    EXPECT_EQ(SectorNameField(1).Text(), "");
    EXPECT_TRUE(SectorNameField(3).Visible());
    EXPECT_FALSE(SectorNameField(4).Visible());
    EnterNames({"Х", "Ц", "Ч"});
    EXPECT_EQ(Form1->StringGrid3.Cells(0, 2), "Ч");
    Form1->StringGrid1.SetCells(0, 0, "0.2");

    // Refused: a count out of range, one that is no number, Cancel.
    for (const char* refused : {"7", "abc", static_cast<const char*>(nullptr)}) {
        boxes.boxes.clear();
        AnswerCountDialog(boxes, refused);
        ChooseMenuItem(Form1->N2);
        ASSERT_TRUE(Form2->Visible());
        EXPECT_EQ(SectorCount, 3);
        EXPECT_EQ(Form1->StringGrid1.ColCount(), 4);
        EXPECT_EQ(Form1->StringGrid1.Cells(0, 0), "0.2");
        // The names stay until a new count is accepted.
        EXPECT_EQ(SectorNameField(1).Text(), "Х");
        const std::size_t errorBoxes = refused != nullptr && std::string(refused) == "abc" ? 1 : 0;
        EXPECT_EQ(boxes.boxes.size(), errorBoxes + 1);
        PostKey(WindowOf(SectorNameField(1)), VK_RETURN);
        ASSERT_TRUE(Form1->Visible());
    }
}

TEST_F(ProgramTest, TheHelpWindowComesOnceAndKeepsItsScrollPosition) {
    StartUp("2");
    EnterNames({"А", "Б"});
    ChooseMenuItem(Form1->N4);
    ASSERT_TRUE(Form4->Visible());
    EXPECT_EQ(GetActiveWindow(), WindowOf(*Form4));
    HWND text = WindowOf(Form4->RichEdit1);
    EXPECT_EQ(GetFocus(), text);
    EXPECT_FALSE(Form4->RichEdit1.Text().empty());
    SendMessageW(text, EM_LINESCROLL, 0, 12);
    const LRESULT firstLine = SendMessageW(text, EM_GETFIRSTVISIBLELINE, 0, 0);
    EXPECT_GT(firstLine, 0);
    // Read-only: typing changes nothing.
    const std::string before = Form4->RichEdit1.Text();
    PostChars(text, "x");
    EXPECT_EQ(Form4->RichEdit1.Text(), before);

    SendMessageW(WindowOf(*Form4), WM_CLOSE, 0, 0);
    EXPECT_FALSE(Form4->Visible());
    ChooseMenuItem(Form1->N4);
    ChooseMenuItem(Form1->N4);
    EXPECT_TRUE(Form4->Visible());
    EXPECT_EQ(SendMessageW(text, EM_GETFIRSTVISIBLELINE, 0, 0), firstLine);
}

// The formula blocks of the help text are laid out with tabs: the text after the k-th tab
// starts at the same place in every line of a block.
TEST_F(ProgramTest, TheHelpTextsTabLaidBlocksLineUpTheirColumns) {
    StartUp("2");
    EnterNames({"А", "Б"});
    ChooseMenuItem(Form1->N4);
    HWND text = WindowOf(Form4->RichEdit1);
    const std::wstring help = Wide(Form4->RichEdit1.Text());
    // The view keeps one character for each line end.
    std::vector<std::pair<LONG, std::wstring>> lines;
    for (std::size_t begin = 0; begin <= help.size();) {
        const std::size_t end = std::min(help.find(L'\n', begin), help.size());
        lines.push_back({static_cast<LONG>(begin), help.substr(begin, end - begin)});
        begin = end + 1;
    }
    // The x of the character after each tab that a character follows, by tab number.
    const auto tabColumns = [text](const std::pair<LONG, std::wstring>& line) {
        std::map<int, LONG> columns;
        int tab = 0;
        for (std::size_t i = 0; i + 1 < line.second.size(); ++i) {
            if (line.second[i] != L'\t') {
                continue;
            }
            ++tab;
            if (line.second[i + 1] != L'\t') {
                POINTL at{};
                SendMessageW(text, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at),
                             line.first + static_cast<LONG>(i) + 1);
                columns[tab] = at.x;
            }
        }
        return columns;
    };
    int compared = 0;
    std::map<int, LONG> block;
    for (const auto& line : lines) {
        if (line.second.find(L'\t') == std::wstring::npos) {
            block.clear();
            continue;
        }
        for (const auto& [tab, x] : tabColumns(line)) {
            const auto [known, fresh] = block.emplace(tab, x);
            if (!fresh) {
                EXPECT_EQ(x, known->second) << "tab " << tab << " of " << Utf8(line.second);
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 10);
}

TEST_F(ProgramTest, TheAboutBoxIsModalToTheTableWindowOnly) {
    StartUp("2");
    EnterNames({"А", "Б"});
    ChooseMenuItem(Form1->N4);
    bool tableEnabled = true;
    bool helpEnabled = false;
    boxes.answer = [&](HWND) {
        tableEnabled = IsWindowEnabled(WindowOf(*Form1)) != FALSE;
        helpEnabled = IsWindowEnabled(WindowOf(*Form4)) != FALSE;
    };
    ChooseMenuItem(Form1->N6);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].caption.find(kTitle), std::string::npos);
    EXPECT_FALSE(tableEnabled);
    EXPECT_TRUE(helpEnabled);
    EXPECT_TRUE(IsWindowEnabled(WindowOf(*Form1)));
}

// Every handle the windows make has one owner that destroys it once: fifty new tables, with
// the help window and the gross output window shown and hidden on the way, leave as many GDI
// and USER objects as one.
TEST_F(ProgramTest, FiftyNewTablesLeaveTheGuiObjectsAsTheyWere) {
    StartUp("3");
    EnterNames({"А", "Б", "В"});
    const auto newTable = [this] {
        AnswerCountDialog(boxes, "3");
        ChooseMenuItem(Form1->N2);
        EnterNames({"Сельское хозяйство и лесоводство", "Б", "В"});
        Form1->StringGrid1.SetCells(0, 0, "0.1");
        ChooseMenuItem(Form1->N4);
        Form4->Hide();
        Form3->Show();
        Form3->Hide();
        Form1->Show();
        Pump();
    };
    // The first rounds make what is made once for the run (fonts, the system's caches of the
    // windows' drawing).
    newTable();
    newTable();
    const GuiObjects before = CountGuiObjects();
    for (int round = 0; round < 50; ++round) {
        newTable();
    }
    const GuiObjects after = CountGuiObjects();
    RecordProperty("gdi_before", static_cast<int>(before.gdi));
    RecordProperty("gdi_after", static_cast<int>(after.gdi));
    RecordProperty("user_before", static_cast<int>(before.user));
    RecordProperty("user_after", static_cast<int>(after.user));
    std::printf("GUI objects before and after 50 new tables: GDI %lu -> %lu, USER %lu -> %lu\n",
                before.gdi, after.gdi, before.user, after.user);
    EXPECT_GT(before.gdi, 0u);
    EXPECT_EQ(after.gdi, before.gdi);
    EXPECT_EQ(after.user, before.user);
}

// The whole program as its entry runs it, with a short splash wait; a timer plays the user.
struct Exit {
    const char* how;
};

class ExitTest : public testing::TestWithParam<Exit> {};

TEST_P(ExitTest, EveryExitEndsTheRunWithCodeZero) {
    static std::string how;
    how = GetParam().how;
    BoxAnswerer boxes;
    AnswerCountDialog(boxes, "2");
    const UINT_PTR user = SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) {
        if (Form2 == nullptr || Form1 == nullptr || !Form2->Visible()) {
            return;
        }
        if (how == "names window closed") {
            PostMessageW(WindowOf(*Form2), WM_CLOSE, 0, 0);
            return;
        }
        PostKey(WindowOf(SectorNameField(1)), VK_RETURN);
        if (how == "table window closed") {
            PostMessageW(WindowOf(*Form1), WM_CLOSE, 0, 0);
        } else if (how == "Выход panel") {
            Click(WindowOf(Form1->Panel3), 5, 5);
        } else {
            ChooseMenuItem(Form1->N5);
        }
    });
    EXPECT_EQ(RunProgram(50), 0);
    KillTimer(nullptr, user);
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(Form2, nullptr);
    EXPECT_EQ(Form5, nullptr);
    EXPECT_EQ(SectorCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Exits, ExitTest,
                         testing::Values(Exit{"names window closed"}, Exit{"table window closed"},
                                         Exit{"Выход panel"}, Exit{"Выход menu item"}));

} // namespace
