// A randomised walk through the real windows, as a user who tries everything in any order:
// clicks on the panels, the OK button and the menu items, closing windows from the title bar,
// random texts typed into the data grid, the name fields and the count dialog, pastes, and an
// answer to every modal box. The walk keeps its own copy of what the windows should show and
// checks after every step:
// - exactly one of the states Names, Table and Results holds (the help window aside);
// - the boxes that came up are exactly the ones the step had to bring up: the input error
//   boxes, and the default error report only for a floating-point failure of the typed table;
// - no cell text changed except by typing, "Новая таблица" or paste;
// - the layout, the names in the headers and the results are those of the current table.
// The program's exits ("Выход", closing the table or the sector-names window) end the run;
// the walk then destroys the windows, creates them again in start-up order and goes on.
//
// GUI_WALK_SEED and GUI_WALK_STEPS in the environment replay another walk; GUI_WALK_TRACE
// prints every action as it is taken.
#include "ColourScheme.h"
#include "ModalPoller.h"
#include "QtWidgets.h"
#include "Startup.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "UserInput.h"
#include "gross_output.h"
#include "number_texts.h"
#include "platform/Application.h"
#include "platform/ErrorReport.h"
#include "qt/CellEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmapCache>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <array>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

using platform::Application;

namespace {

constexpr unsigned kDefaultSeed = 20240608;
constexpr int kDefaultSteps = 4000;
constexpr int kLoggedActions = 30;

const QString kTitle = "Модель Леонтьева многоотраслевой экономики";
const QString kCountCaption = "Отрасли экономики";

// '\b' in a key sequence stands for Backspace (TypeText presses it).
constexpr QChar kBackspace = u'\b';

// A modal window as the walk met it: "box" for a message box, "count" for the count dialog
// (with the text it opened with), "about" for the About box.
struct SeenModal {
    QString kind;
    QString caption;
    QString text;
    bool operator==(const SeenModal& other) const {
        return kind == other.kind && caption == other.caption && text == other.text;
    }
};

QString Describe(const std::vector<SeenModal>& modals) {
    QStringList parts;
    for (const SeenModal& modal : modals) {
        parts << QString("%1 [%2] \"%3\"").arg(modal.kind, modal.caption, modal.text);
    }
    return parts.isEmpty() ? QString("none") : parts.join(", ");
}

enum class Way { Button, Enter, Escape, TitleBar, Cancel };

const char* WayName(Way way) {
    switch (way) {
    case Way::Button:
        return "OK";
    case Way::Enter:
        return "Enter";
    case Way::Escape:
        return "Escape";
    case Way::TitleBar:
        return "title bar";
    case Way::Cancel:
        return "Cancel";
    }
    return "?";
}

struct CountAnswer {
    QString typed; // typed over the selected "2"; empty: Delete
    bool keep;     // leaves the "2"
    Way way;
    bool Accepts() const { return way == Way::Button || way == Way::Enter; }
    QString Text() const { return keep ? QString("2") : typed; }
};

// What typing the keys at the end of a text leaves.
QString AfterKeys(QString text, const QString& keys) {
    for (const QChar key : keys) {
        if (key == kBackspace) {
            text.chop(1);
        } else {
            text += key;
        }
    }
    return text;
}

QString Printable(const QString& keys) {
    QString shown = keys;
    return shown.replace(kBackspace, QString("<BS>"));
}

// Answers every modal window that comes up, in its own loop, with a way chosen at random; the
// count dialog with the answer the walk planned for it.
class ModalAnswerer : public QObject {
public:
    explicit ModalAnswerer(std::mt19937& random)
        : random_(random), poll_(0, [this](QDialog& dialog) { AnswerOpenModal(dialog); }) {}

    std::vector<SeenModal> seen;
    std::deque<CountAnswer> countAnswers;
    QStringList faults;
    QStringList ways;
    int answered = 0;

private:
    void Close(QDialog& dialog, QPushButton* ok) {
        const Way way = static_cast<Way>(std::uniform_int_distribution<int>(0, 3)(random_));
        ways << WayName(way);
        switch (way) {
        case Way::Button:
            if (ok != nullptr) {
                QTest::mouseClick(ok, Qt::LeftButton);
            } else {
                faults << QString("no OK button in \"%1\"").arg(dialog.windowTitle());
            }
            break;
        case Way::Enter:
            QTest::keyClick(&dialog, Qt::Key_Return);
            break;
        case Way::Escape:
        case Way::Cancel:
            QTest::keyClick(&dialog, Qt::Key_Escape);
            break;
        case Way::TitleBar:
            dialog.close();
            break;
        }
    }

    void AnswerCount(QDialog& dialog, QLineEdit& edit) {
        seen.push_back({"count", dialog.windowTitle(), edit.text()});
        if (edit.selectedText() != edit.text()) {
            faults << "the count dialog opened with its text not wholly selected";
        }
        if (countAnswers.empty()) {
            faults << "a count dialog the step did not ask for";
            dialog.reject();
            return;
        }
        const CountAnswer answer = countAnswers.front();
        countAnswers.pop_front();
        if (!answer.keep) {
            if (answer.typed.isEmpty()) {
                QTest::keyClick(&edit, Qt::Key_Delete);
            } else {
                TypeText(&edit, answer.typed);
            }
        }
        ways << WayName(answer.way);
        switch (answer.way) {
        case Way::Button:
            if (QPushButton* ok = ButtonNamed(dialog, "OK")) {
                QTest::mouseClick(ok, Qt::LeftButton);
            }
            break;
        case Way::Enter:
            QTest::keyClick(&edit, Qt::Key_Return);
            break;
        case Way::Cancel:
            if (QPushButton* cancel = ButtonNamed(dialog, "Cancel")) {
                QTest::mouseClick(cancel, Qt::LeftButton);
            }
            break;
        case Way::Escape:
            QTest::keyClick(&edit, Qt::Key_Escape);
            break;
        case Way::TitleBar:
            dialog.close();
            break;
        }
    }

    void AnswerOpenModal(QDialog& dialog) {
        ++answered;
        if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
            seen.push_back({"box", box->windowTitle(), box->text()});
            Close(*box, ButtonNamed(*box, "OK"));
        } else if (auto* edit = dialog.findChild<QLineEdit*>()) {
            AnswerCount(dialog, *edit);
        } else {
            seen.push_back({"about", dialog.windowTitle(), QString()});
            Close(dialog, ButtonNamed(dialog, "OK"));
        }
        if (dialog.isVisible()) {
            faults << QString("\"%1\" stayed open after %2")
                          .arg(dialog.windowTitle(), ways.isEmpty() ? QString() : ways.back());
            dialog.done(0);
        }
    }

    std::mt19937& random_;
    ModalPoller poll_;
};

enum class State { Names, Table, Results };

const char* StateName(State state) {
    switch (state) {
    case State::Names:
        return "Names";
    case State::Table:
        return "Table";
    case State::Results:
        return "Results";
    }
    return "?";
}

QTableView* View(platform::TStringGrid& grid) {
    return qobject_cast<QTableView*>(Handle(grid));
}

// The data grid's open editor, if any: editors closed before are deleted later.
platform::CellEditor* OpenEditor() {
    platform::CellEditor* open = nullptr;
    for (platform::CellEditor* editor :
         View(Form1->StringGrid1)->findChildren<platform::CellEditor*>()) {
        if (editor->isVisible()) {
            open = editor;
        }
    }
    return open;
}

void ClickCell(int column, int row) {
    QTableView* view = View(Form1->StringGrid1);
    const QRect cell = view->visualRect(view->model()->index(row, column));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}

// Enter commits the text and closes the editor through a queued call, and the editor is
// deleted later still: the message loop runs both before the user's next key or click.
void CloseEditor(platform::CellEditor* editor) {
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opens the menu of the menu bar, then clicks its item, both with the mouse.
bool ClickMenuItem(const QString& menuCaption, const QString& itemCaption) {
    QMenuBar* bar = Handle(Form1->MainMenu1);
    for (QAction* top : bar->actions()) {
        if (top->text() != menuCaption || top->menu() == nullptr) {
            continue;
        }
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
        QMenu* menu = top->menu();
        if (!menu->isVisible()) {
            return false;
        }
        for (QAction* item : menu->actions()) {
            if (item->text() == itemCaption) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
                return true;
            }
        }
        menu->hide();
    }
    return false;
}

bool Released(const platform::TPanel& panel) {
    return panel.Color() == kLavender && panel.BevelInner() == platform::TBevelCut::None;
}

class GuiWalk {
public:
    GuiWalk(unsigned seed, int steps) : seed_(seed), steps_(steps), random_(seed) {}

    // Runs the walk; an empty text when every step held.
    QString Run();
    QString Figures() const;

private:
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    bool Chance(int percent) { return Pick(100) < percent; }
    template <class T> const T& OneOf(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Pick(static_cast<int>(items.size())))];
    }

    void Log(const QString& action) {
        actions_.push_back(QString("%1: %2").arg(step_).arg(action));
        if (trace_) {
            qInfo().noquote() << actions_.back();
        }
        if (actions_.size() > kLoggedActions) {
            actions_.pop_front();
        }
    }
    void Fail(const QString& what) {
        if (failure_.isEmpty()) {
            failure_ = what;
        }
    }
    void Expect(bool holds, const QString& what) {
        if (!holds) {
            Fail(what);
        }
    }

    QString RandomCellText();
    QString RandomCellKeys();
    QString RandomNameKeys();
    CountAnswer RandomCountAnswer();
    void ExpectCountDialog(const CountAnswer& answer, bool atStartUp);

    void StartUp();
    void Walk();
    void Step();
    void StepNames();
    void StepTable();
    void StepResults();
    void TypeName();
    void TypeCell();
    void Paste();
    void Calculate(bool editorOpen);
    void NewTable();
    void Exit();
    void CloseHelp();
    void CheckAfterStep();

    const unsigned seed_;
    const int steps_;
    std::mt19937 random_;
    std::unique_ptr<ModalAnswerer> answerer_;
    int step_ = 0;
    std::deque<QString> actions_;
    QString failure_;
    bool ended_ = false;
    const bool trace_ = qEnvironmentVariableIsSet("GUI_WALK_TRACE");

    // What the windows should show.
    State state_ = State::Names;
    int n_ = 2;
    std::array<std::array<QString, 5>, 6> cells_; // (column, row)
    std::array<QString, 5> names_;
    bool nameFieldsShown_ = true;
    bool helpShown_ = false;
    std::vector<std::string> results_;
    std::vector<SeenModal> expected_;
    int editorColumn_ = -1;
    int editorRow_ = -1;

    // Figures.
    std::array<int, 3> visits_{};
    int restarts_ = 0;
    int calculations_ = 0;
    int inputErrors_ = 0;
    int reports_ = 0;
    int countsAccepted_ = 0;
    int countsRefused_ = 0;
    int cellTexts_ = 0;
    int pastes_ = 0;
    int nameTexts_ = 0;
    int modals_ = 0;
};

QString GuiWalk::RandomCellText() {
    static const std::vector<QString> numbers{"0",   "0.1",  "0.2", "0.25", "0.5",  "1",  "2",
                                              "10",  "100",  "200", "-1",   "-0.5", ".5", "5.",
                                              "1e2", "1E-3", "0.3", "0.05", "+.5",  " 7 "};
    static const std::vector<QString> odd{"1E400", "1e-5000", "0,5", "1 000", "0x10",  "--1",
                                          "+",     "1e",      ".",   "1.2.3", "-",     " ",
                                          "Ж",     "1е2",     "∞",   "1e308", "-1e308"};
    const int kind = Pick(100);
    if (kind < 55) {
        return OneOf(numbers);
    }
    if (kind < 70) {
        return OneOf(odd);
    }
    if (kind < 85) {
        QString digits = Pick(2) == 0 ? "0." : "";
        for (int i = Pick(5); i >= 0; --i) {
            digits += QChar(u'0' + Pick(10));
        }
        return digits;
    }
    static const QString alphabet = "0123456789.,-+eE aZжЯ$x";
    QString text;
    for (int i = Pick(7); i >= 0; --i) {
        text += alphabet.at(Pick(static_cast<int>(alphabet.size())));
    }
    return text;
}

// A first key that opens the editor, then the text, with a Backspace now and then; sometimes
// everything is rubbed out again.
QString GuiWalk::RandomCellKeys() {
    QString keys;
    const QString text = RandomCellText();
    if (text.isEmpty() || Chance(8)) {
        keys = "9";
        keys += kBackspace;
        keys += text;
    } else {
        keys = text;
    }
    if (keys.size() > 1 && Chance(15)) {
        keys.insert(1 + Pick(static_cast<int>(keys.size()) - 1), QString(kBackspace));
    }
    if (Chance(5)) {
        keys += QString(keys.size(), kBackspace);
    }
    return keys;
}

QString GuiWalk::RandomNameKeys() {
    static const std::vector<QString> words{
        "Промышленность", "Сельское хозяйство", "Транспорт", "Уголь", "Сталь", " ", "A&B", "x",
        "Энергетика 2"};
    QString keys = Chance(80) ? OneOf(words) : QString();
    for (int i = Pick(3); i > 0; --i) {
        keys += kBackspace;
    }
    return keys;
}

CountAnswer GuiWalk::RandomCountAnswer() {
    static const std::vector<QString> texts{"2",  "3",  "4",   "5",  "0",   "1",          "6",
                                            "7",  "-3", "100", "",   "abc", " 3",         "$3",
                                            "x4", "3 ", "2.0", "05", "Три", "99999999999"};
    CountAnswer answer{QString(), false, Way::Button};
    if (Chance(10)) {
        answer.keep = true;
    } else if (Chance(10)) {
        answer.typed = QString::number(Pick(21) - 10);
    } else {
        answer.typed = OneOf(texts);
    }
    static const std::vector<Way> ways{Way::Button, Way::Button, Way::Button, Way::Enter,
                                       Way::Enter,  Way::Cancel, Way::Escape, Way::TitleBar};
    answer.way = OneOf(ways);
    return answer;
}

// The count dialog's outcome for the answer: n_ and the names for an accepted count, the error
// box for a text that is no whole number.
void GuiWalk::ExpectCountDialog(const CountAnswer& answer, bool atStartUp) {
    answerer_->countAnswers.push_back(answer);
    expected_.push_back({"count", kCountCaption, "2"});
    Log(QString("count dialog: \"%1\"%2, %3")
            .arg(answer.Text(), answer.keep ? " kept" : "", WayName(answer.way)));
    bool accepted = false;
    if (answer.Accepts()) {
        try {
            const int n = leontief::TextToWholeNumber(answer.Text().toStdString());
            if (n >= 2 && n <= 5) {
                accepted = true;
                n_ = n;
            }
        } catch (const leontief::ConversionError&) {
            expected_.push_back({"box", "Error", "Ошибка ввода"});
        }
    }
    if (accepted) {
        ++countsAccepted_;
        if (!atStartUp) {
            for (int column = 0; column <= n_; ++column) {
                for (int row = 0; row < n_; ++row) {
                    cells_[column][row].clear();
                }
            }
        }
        names_.fill(QString());
        nameFieldsShown_ = true;
    } else {
        ++countsRefused_;
        if (atStartUp) {
            n_ = 2;
            nameFieldsShown_ = true;
        }
    }
}

// The windows created in the start-up order, as the program does before its message loop.
void GuiWalk::StartUp() {
    for (auto& column : cells_) {
        column.fill(QString());
    }
    names_.fill(QString());
    helpShown_ = false;
    editorColumn_ = editorRow_ = -1;
    state_ = State::Names;
    ExpectCountDialog(RandomCountAnswer(), true);
    CreateForms();
}

// Each run of the program as the program itself makes it: the windows created in start-up
// order, the message loop, whose first message starts the steps, until an exit ends the run or
// the steps are done; then the windows are destroyed.
QString GuiWalk::Run() {
    answerer_ = std::make_unique<ModalAnswerer>(random_);
    while (failure_.isEmpty() && step_ < steps_) {
        answerer_->seen.clear();
        answerer_->ways.clear();
        expected_.clear();
        StartUp();
        CheckAfterStep();
        visits_[static_cast<std::size_t>(state_)] += 1;
        if (failure_.isEmpty()) {
            QTimer::singleShot(0, [this] { Walk(); });
            Application->Run();
        }
        Application->DestroyForms();
        SectorCount = 0;
    }
    modals_ = answerer_->answered;
    answerer_.reset();
    if (failure_.isEmpty()) {
        return QString();
    }
    return QString("gui walk failed: seed %1, step %2: %3\nlast actions:\n  %4")
        .arg(seed_)
        .arg(step_)
        .arg(failure_)
        .arg(QStringList(actions_.begin(), actions_.end()).join("\n  "));
}

// Inside the message loop. An exit has told the program to end, so the loop ends as soon as
// this returns; otherwise the walk ends the run itself.
void GuiWalk::Walk() {
    while (failure_.isEmpty() && step_ < steps_) {
        ++step_;
        answerer_->seen.clear();
        answerer_->ways.clear();
        expected_.clear();
        ended_ = false;
        Step();
        if (ended_) {
            if (!Application->Terminated()) {
                Application->Terminate();
            }
            return;
        }
        if (failure_.isEmpty()) {
            CheckAfterStep();
        }
        visits_[static_cast<std::size_t>(state_)] += 1;
    }
    Application->Terminate();
}

QString GuiWalk::Figures() const {
    return QString("gui walk: seed %1, %2 steps; states visited: Names %3, Table %4, Results %5; "
                   "%6 modal boxes answered (%7 calculations, %8 input error boxes, %9 default "
                   "error reports, %10 counts accepted, %11 refused); %12 cell texts typed, %13 "
                   "pastes, %14 names typed; %15 restarts")
        .arg(seed_)
        .arg(step_)
        .arg(visits_[0])
        .arg(visits_[1])
        .arg(visits_[2])
        .arg(modals_)
        .arg(calculations_)
        .arg(inputErrors_)
        .arg(reports_)
        .arg(countsAccepted_)
        .arg(countsRefused_)
        .arg(cellTexts_)
        .arg(pastes_)
        .arg(nameTexts_)
        .arg(restarts_);
}

void GuiWalk::Step() {
    if (helpShown_ && Chance(4)) {
        CloseHelp();
        return;
    }
    switch (state_) {
    case State::Names:
        StepNames();
        break;
    case State::Table:
        StepTable();
        break;
    case State::Results:
        StepResults();
        break;
    }
}

void GuiWalk::CloseHelp() {
    Log("help window: title-bar close");
    Handle(*Form4)->close();
    helpShown_ = false;
}

void GuiWalk::StepNames() {
    const int choice = Pick(100);
    if (choice < 45 && nameFieldsShown_) {
        TypeName();
    } else if (choice < 55 && nameFieldsShown_) {
        Log("sector names: Enter in a name field");
        QTest::keyClick(Handle(SectorNameField(1 + Pick(n_))), Qt::Key_Return);
        nameFieldsShown_ = false;
        state_ = State::Table;
    } else if (choice < 60) {
        Log("sector names: Escape");
        QTest::keyClick(Handle(Form2->BitBtn1), Qt::Key_Escape);
    } else if (choice < 61) {
        Log("sector names: title-bar close");
        Handle(*Form2)->close();
        Exit();
    } else {
        Log("sector names: OK");
        QTest::mouseClick(Handle(Form2->BitBtn1), Qt::LeftButton);
        nameFieldsShown_ = false;
        state_ = State::Table;
    }
}

void GuiWalk::TypeName() {
    const int number = 1 + Pick(n_);
    const QString keys = RandomNameKeys();
    Log(QString("name field %1: \"%2\"").arg(number).arg(Printable(keys)));
    QWidget* field = Handle(SectorNameField(number));
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_End);
    TypeText(field, keys);
    names_[static_cast<std::size_t>(number - 1)] =
        AfterKeys(names_[static_cast<std::size_t>(number - 1)], keys);
    ++nameTexts_;
}

void GuiWalk::StepTable() {
    const int choice = Pick(100);
    if (choice < 32) {
        TypeCell();
    } else if (choice < 42) {
        Paste();
    } else if (choice < 64) {
        Calculate(OpenEditor() != nullptr);
    } else if (choice < 66) {
        Log("Расчет: right click");
        QTest::mouseClick(Handle(Form1->Panel2), Qt::RightButton);
    } else if (choice < 78) {
        NewTable();
    } else if (choice < 83) {
        Log("menu Справка / Справка");
        Expect(ClickMenuItem("Справка", "Справка"), "no menu item Справка / Справка");
        helpShown_ = true;
    } else if (choice < 88) {
        Log("menu Справка / О программе");
        expected_.push_back({"about", "О программе " + kTitle, QString()});
        Expect(ClickMenuItem("Справка", "О программе"), "no menu item Справка / О программе");
    } else if (choice < 89) {
        Log("menu Файл / Выход");
        Expect(ClickMenuItem("Файл", "Выход"), "no menu item Файл / Выход");
        Exit();
    } else if (choice < 90) {
        Log("Выход: click");
        QTest::mouseClick(Handle(Form1->Panel3), Qt::LeftButton);
        Exit();
    } else if (choice < 91) {
        Log("table window: title-bar close");
        Handle(*Form1)->close();
        Exit();
    } else {
        Calculate(OpenEditor() != nullptr);
    }
}

void GuiWalk::TypeCell() {
    platform::CellEditor* editor = OpenEditor();
    const QString keys = RandomCellKeys();
    const bool finish = Chance(70);
    if (editor != nullptr && editorColumn_ >= 0 && Chance(50)) {
        Log(QString("open editor (%1, %2): \"%3\"%4")
                .arg(editorColumn_)
                .arg(editorRow_)
                .arg(Printable(keys), finish ? " Enter" : ""));
        TypeText(editor, keys);
        QString& cell = cells_[editorColumn_][editorRow_];
        cell = AfterKeys(cell, keys);
        if (finish) {
            CloseEditor(editor);
        }
        ++cellTexts_;
        return;
    }
    if (editor != nullptr) {
        Log("open editor: Enter");
        CloseEditor(editor);
    }
    const int column = Pick(n_ + 1);
    const int row = Pick(n_);
    Log(QString("cell (%1, %2): \"%3\"%4")
            .arg(column)
            .arg(row)
            .arg(Printable(keys), finish ? " Enter" : ""));
    ClickCell(column, row);
    QTableView* view = View(Form1->StringGrid1);
    TypeText(view, keys.left(1));
    editor = OpenEditor();
    if (editor == nullptr) {
        Fail(QString("no editor opened in cell (%1, %2) by a key").arg(column).arg(row));
        return;
    }
    TypeText(editor, keys.mid(1));
    cells_[column][row] = AfterKeys(QString(), keys);
    editorColumn_ = column;
    editorRow_ = row;
    if (finish) {
        CloseEditor(editor);
    }
    ++cellTexts_;
}

// A block of texts on the clipboard, pasted with Ctrl+V at a clicked cell: now and then the whole
// table of a model that computes.
void GuiWalk::Paste() {
    if (platform::CellEditor* editor = OpenEditor()) {
        Log("open editor: Enter");
        CloseEditor(editor);
    }
    std::vector<std::vector<QString>> block;
    int column = 0;
    int row = 0;
    if (Chance(50)) {
        static const std::vector<QString> costs{"0", "0.1", "0.2", "0.05", "0.3", "0.15"};
        static const std::vector<QString> finals{"10", "100", "50.5", "0", "200", "1E3"};
        for (int i = 0; i < n_; ++i) {
            block.emplace_back();
            for (int j = 0; j < n_; ++j) {
                block.back().push_back(OneOf(costs));
            }
            block.back().push_back(OneOf(finals));
        }
        // A pivot of 1 - a_ii that is zero, or a cost that overflows: the default error report.
        if (Chance(15)) {
            const int i = Pick(n_);
            block[static_cast<std::size_t>(i)][static_cast<std::size_t>(i)] =
                Chance(70) ? "1" : "-1e308";
        }
    } else {
        column = Pick(n_ + 1);
        row = Pick(n_);
        const int rows = 1 + Pick(4);
        const int columns = 1 + Pick(5);
        for (int i = 0; i < rows; ++i) {
            block.emplace_back();
            for (int j = 0; j < columns; ++j) {
                block.back().push_back(RandomCellText());
            }
        }
    }
    const QString lineEnd = Chance(30) ? "\r\n" : "\n";
    QStringList lines;
    for (const auto& cells : block) {
        lines << QStringList(cells.begin(), cells.end()).join('\t');
    }
    const QString text = lines.join(lineEnd) + lineEnd;
    QGuiApplication::clipboard()->setText(text);
    Log(QString("paste at (%1, %2): \"%3\"")
            .arg(column)
            .arg(row)
            .arg(QString(text).replace('\t', "<TAB>").replace('\n', "<LF>").replace('\r', "<CR>")));
    ClickCell(column, row);
    QTest::keyClick(View(Form1->StringGrid1), Qt::Key_V, Qt::ControlModifier);
    for (std::size_t i = 0; i < block.size(); ++i) {
        for (std::size_t j = 0; j < block[i].size(); ++j) {
            const int c = column + static_cast<int>(j);
            const int r = row + static_cast<int>(i);
            if (c <= n_ && r < n_) {
                cells_[c][r] = block[i][j];
            }
        }
    }
    ++pastes_;
}

// The calculation's outcome comes from the model over the walk's own copy of the cells.
void GuiWalk::Calculate(bool editorOpen) {
    Log(QString("Расчет: click%1").arg(editorOpen ? " (editor open)" : ""));
    results_.clear();
    bool computes = false;
    try {
        results_ = leontief::CalculateGrossOutput(
            n_, [this](int column, int row) { return cells_[column][row].toStdString(); },
            Application->DecimalSeparator());
        computes = true;
    } catch (const leontief::ConsumptionInputError&) {
        expected_.push_back({"box", "Error", "Ошибка при вводе потребления/производства"});
        ++inputErrors_;
    } catch (const leontief::FinalProductInputError&) {
        expected_.push_back({"box", "Error", "Ошибка при вводе конечного продукта"});
        ++inputErrors_;
    } catch (const std::exception& failure) {
        expected_.push_back(
            {"box", kTitle, QString::fromStdString(platform::ErrorReportText(failure.what()))});
        ++reports_;
    }
    QTest::mouseClick(Handle(Form1->Panel2), Qt::LeftButton);
    if (computes) {
        ++calculations_;
        state_ = State::Results;
    }
}

void GuiWalk::NewTable() {
    Log("menu Файл / Новая таблица");
    const CountAnswer answer = RandomCountAnswer();
    ExpectCountDialog(answer, false);
    Expect(ClickMenuItem("Файл", "Новая таблица"), "no menu item Файл / Новая таблица");
    state_ = State::Names;
}

// An exit ends the run; the windows are then created again.
// An exit ends the run; the next run creates the windows again.
void GuiWalk::Exit() {
    Expect(Application->Terminated(), "the program did not end");
    CheckAfterStep();
    ended_ = true;
    ++restarts_;
    Log("run ended; windows destroyed and created again");
}

void GuiWalk::StepResults() {
    const int choice = Pick(100);
    if (choice < 50) {
        Log("gross output OK: click");
        QTest::mouseClick(Handle(Form3->Panel3), Qt::LeftButton);
        state_ = State::Table;
    } else if (choice < 55) {
        Log("gross output OK: right click");
        QTest::mouseClick(Handle(Form3->Panel3), Qt::RightButton);
    } else {
        Log("gross output window: title-bar close");
        Handle(*Form3)->close();
        state_ = State::Table;
    }
}

void GuiWalk::CheckAfterStep() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    Expect(answerer_->faults.isEmpty(), answerer_->faults.join("; "));
    Expect(answerer_->seen == expected_, QString("modal boxes: expected %1, came %2")
                                             .arg(Describe(expected_), Describe(answerer_->seen)));
    Expect(answerer_->countAnswers.empty(), "a planned count dialog never came");
    answerer_->countAnswers.clear();
    if (Application->Terminated()) {
        // The run is over; the windows are as the exit left them.
        return;
    }

    const platform::TForm* forms[] = {Form1, Form2, Form3, Form4};
    for (const platform::TForm* form : forms) {
        Expect(form->Visible() == Handle(*form)->isVisible(),
               QString("\"%1\" is visible for the program but not on the screen, or the other way")
                   .arg(QString::fromStdString(form->Caption())));
    }
    const bool table = Form1->Visible();
    const bool names = Form2->Visible();
    const bool results = Form3->Visible();
    const bool inNames = names && !table;
    const bool inTable = table && !results && !names;
    const bool inResults = results && !table;
    const QString shown =
        QString("table %1, sector names %2, gross output %3").arg(table).arg(names).arg(results);
    Expect(int(inNames) + int(inTable) + int(inResults) == 1,
           "not exactly one of the states holds: " + shown);
    const bool expectedHolds = (state_ == State::Names && inNames) ||
                               (state_ == State::Table && inTable) ||
                               (state_ == State::Results && inResults);
    Expect(expectedHolds, QString("expected the state %1: %2").arg(StateName(state_), shown));
    Expect(Form4->Visible() == helpShown_, QString("help window visible: %1").arg(!helpShown_));

    // The count as accepted, or the laid-out count after a refusal.
    Expect(SectorCount == n_,
           QString("sector count %1 for a table of %2 sectors").arg(SectorCount).arg(n_));
    Expect(Form1->StringGrid1.ColCount() == n_ + 1 && Form1->StringGrid1.RowCount() == n_,
           QString("data grid of %1 x %2 for %3 sectors")
               .arg(Form1->StringGrid1.ColCount())
               .arg(Form1->StringGrid1.RowCount())
               .arg(n_));
    for (int column = 0; column <= n_; ++column) {
        for (int row = 0; row < n_; ++row) {
            const QString cell = QString::fromStdString(Form1->StringGrid1.Cells(column, row));
            Expect(cell == cells_[column][row], QString("cell (%1, %2) holds \"%3\", typed \"%4\"")
                                                    .arg(column)
                                                    .arg(row)
                                                    .arg(cell, cells_[column][row]));
        }
    }

    for (int number = 1; number <= 5; ++number) {
        const platform::TEdit& field = SectorNameField(number);
        const bool fieldShown = nameFieldsShown_ && number <= n_;
        Expect(field.Visible() == fieldShown,
               QString("name field %1 visible: %2").arg(number).arg(field.Visible()));
        const QString text = QString::fromStdString(field.Text());
        Expect(text == names_[static_cast<std::size_t>(number - 1)],
               QString("name field %1 holds \"%2\", typed \"%3\"")
                   .arg(number)
                   .arg(text, names_[static_cast<std::size_t>(number - 1)]));
    }

    if (state_ == State::Table) {
        Expect(Form1->Panel1.Visible(), "the table area is hidden");
        for (int i = 0; i < n_; ++i) {
            const QString name = names_[static_cast<std::size_t>(i)];
            Expect(QString::fromStdString(Form1->StringGrid3.Cells(0, i)) == name &&
                       QString::fromStdString(Form1->StringGrid2.Cells(i, 0)) == name,
                   QString("the headers of sector %1 are not \"%2\"").arg(i + 1).arg(name));
        }
        if (platform::CellEditor* editor = OpenEditor()) {
            if (editorColumn_ >= 0 && editorColumn_ <= n_ && editorRow_ < n_) {
                Expect(editor->Text() == cells_[editorColumn_][editorRow_],
                       QString("the open editor shows \"%1\", its cell holds \"%2\"")
                           .arg(editor->Text(), cells_[editorColumn_][editorRow_]));
            }
        }
    }
    if (state_ == State::Results) {
        for (int row = 0; row < 5; ++row) {
            const QString name = QString::fromStdString(Form3->StringGrid1.Cells(0, row));
            const QString value = QString::fromStdString(Form3->StringGrid1.Cells(1, row));
            const QString wantedName = row < n_ ? names_[static_cast<std::size_t>(row)] : QString();
            const QString wantedValue =
                row < n_ ? QString::fromStdString(results_[static_cast<std::size_t>(row)])
                         : QString();
            Expect(name == wantedName && value == wantedValue,
                   QString("gross output row %1 shows \"%2\" \"%3\", expected \"%4\" \"%5\"")
                       .arg(row)
                       .arg(name, value, wantedName, wantedValue));
        }
    }
    Expect(Released(Form1->Panel2) && Released(Form1->Panel3) && Released(Form3->Panel3),
           "a button-like panel stayed pressed");
}

} // namespace

class GuiWalkTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void randomWalkKeepsTheStatesTheBoxesAndTheTypedTexts();

private:
    std::unique_ptr<platform::TApplication> application_;
};

namespace {

QtMessageHandler qtTestHandler = nullptr;

// The offscreen platform says so for every window raised or popup opened: thousands of lines
// that would drown what the walk prints.
void DropOffscreenNotices(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
    if (type == QtWarningMsg && message.startsWith("This plugin does not support")) {
        return;
    }
    qtTestHandler(type, context, message);
}

} // namespace

void GuiWalkTest::initTestCase() {
    qtTestHandler = qInstallMessageHandler(DropOffscreenNotices);
    application_ = std::make_unique<platform::TApplication>();
    application_->Initialize();
    application_->SetTitle(kTitle.toStdString());
    // The style caches the pixmaps it draws under names made from the palette, and Qt's pixmap
    // cache keeps every name it was ever given, even after clear(). The program makes its
    // windows once, but every restart of the walk makes new windows with new palettes: with the
    // cache on, the walk would grow by some 1.5 KB a restart (after the first 10 MB of
    // pixmaps). Drawn without it, the pixels are the same and nothing is kept.
    QPixmapCache::setCacheLimit(0);
}

void GuiWalkTest::randomWalkKeepsTheStatesTheBoxesAndTheTypedTexts() {
    unsigned seed = kDefaultSeed;
    if (qEnvironmentVariableIsSet("GUI_WALK_SEED")) {
        bool given = false;
        const unsigned asked = qEnvironmentVariable("GUI_WALK_SEED").toUInt(&given);
        seed = given ? asked : kDefaultSeed;
    }
    const int stepsGiven = qEnvironmentVariableIntValue("GUI_WALK_STEPS");
    GuiWalk walk(seed, stepsGiven > 0 ? stepsGiven : kDefaultSteps);
    QElapsedTimer clock;
    clock.start();
    const QString failure = walk.Run();
    qInfo().noquote() << walk.Figures()
                      << QString("; %1 s").arg(static_cast<double>(clock.elapsed()) / 1000.0);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_MAIN(GuiWalkTest)
#include "gui_walk_test.moc"
