#include "Unit2.h"

#include "FramedTitle.h"
#include "Unit1.h"

#include <string>

TForm2* Form2 = nullptr;

namespace {

void SetUpNameField(platform::TEdit& field, const char* name, int left, int top, int width) {
    field.SetName(name);
    // "Edit3" is the name field of sector 3.
    field.SetAccessibleName(std::string("Отрасль ") + (name + 4));
    field.SetBounds(left, top, width, 25);
    field.SetVisible(false);
}

} // namespace

TForm2::TForm2()
    : Bevel1(*this), Label1(*this), Panel1(*this), Edit1(Panel1), Edit2(Panel1), Edit3(Panel1),
      Edit5(Panel1), Edit4(Panel1), BitBtn1(*this) {
    SetCaption("Отрасли");
    SetClientSize(511, 295);
    SetFont({"Arial", 19, false});

    SetUpFramedTitle(Bevel1, Label1, "Введите наименование отраслей", 488, 416);

    Panel1.SetName("Panel1");
    Panel1.SetBounds(10, 83, 488, 156);
    Panel1.SetBevelOuter(platform::TBevelCut::Lowered);
    Panel1.SetBevelInner(platform::TBevelCut::Raised);

    // Two columns of two, and field 5 centred under them.
    SetUpNameField(Edit1, "Edit1", 31, 10, 157);
    SetUpNameField(Edit2, "Edit2", 290, 10, 156);
    SetUpNameField(Edit3, "Edit3", 31, 52, 157);
    SetUpNameField(Edit5, "Edit5", 155, 93, 157);
    SetUpNameField(Edit4, "Edit4", 290, 52, 156);

    BitBtn1.SetName("BitBtn1");
    BitBtn1.SetBounds(393, 248, 97, 33);
    BitBtn1.SetKind(platform::TBitBtnKind::OK);

    platform::SetTabOrder({&Edit1, &Edit2, &Edit3, &Edit5, &Edit4, &BitBtn1});

    BitBtn1.OnClick = [this] { BitBtn1Click(); };
    OnClose = [this] { FormClose(); };
}

// The table window's show handler copies the names while it comes up. The fields keep their
// texts: every later showing of the table window copies them again, and only a new table's
// accepted count empties them.
void TForm2::BitBtn1Click() {
    Form1->Show();
    for (int number = 1; number <= 5; ++number) {
        SectorNameField(number).SetVisible(false);
    }
    Hide();
}

// The table window comes up (its show handler runs) before the program ends.
void TForm2::FormClose() {
    Form1->Panel1.SetVisible(true);
    Form1->Show();
}

platform::TEdit& SectorNameField(int number) {
    platform::TEdit* const fields[] = {&Form2->Edit1, &Form2->Edit2, &Form2->Edit3, &Form2->Edit4,
                                       &Form2->Edit5};
    return *fields[number - 1];
}
