// What the operator types or pastes into the multiplier and LLS address edits of the window: text, huge
// numbers, exponents, blanks and a pasted megabyte each give their defined result, and none of them stalls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <cstdlib>

#include "groups/inputs/inputs_decoder.h"
#include "groups/inputs/inputs_names.h"
#include "groups/lls/lls_names.h"
#include "support/locale_guard.h"
#include "support/main_form_fixture.h"
#include "support/qt_printers.h"
#include "ui/find_control.h"

namespace {

const QString kMegabyteOfDigits = QString(1024 * 1024, QLatin1Char('7'));
const QString kMegabyteOfText = QStringLiteral("текст ").repeated(1024 * 1024 / 6);

// How the text reaches the edit: typed in whole (setText), or pasted from the clipboard.
enum class Entry { Typed, Pasted };

struct EditCase {
    const char* what;
    QString text;
    Entry entry;
    const char* result;  // LLS: the address; multiplier: the calculated value of a raw 500
};

void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.what;
}

void Enter(QLineEdit& edit, const EditCase& c) {
    if (c.entry == Entry::Typed) {
        edit.setText(c.text);
        return;
    }
    QApplication::clipboard()->setText(c.text);
    edit.selectAll();
    edit.paste();
}

class HostileEdit : public MainFormFixture, public ::testing::WithParamInterface<EditCase> {};

using LlsAddressEdit = HostileEdit;
using MultiplierEdit = HostileEdit;

// An address edit takes three characters at most; what it holds is read as a decimal whole number, 0 when
// it is not one.
TEST_P(LlsAddressEdit, ReadsADecimalWholeNumberOrZero) {
    const EditCase& c = GetParam();
    TMainForm& form = Show();
    auto* edit = qobject_cast<QLineEdit*>(FindControl(lls::Address(4), form.LLSSensors));
    ASSERT_NE(edit, nullptr);
    Enter(*edit, c);
    EXPECT_LE(edit->text().size(), 3);
    const auto addresses = form.ReadLlsAddresses();
    EXPECT_EQ(addresses[3], std::atoi(c.result)) << "edit holds " << edit->text().toStdString();
    EXPECT_EQ(addresses[2], 3);  // the neighbours keep their own
    EXPECT_EQ(addresses[4], 5);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LlsAddressEdit,
    ::testing::Values(EditCase{"a number", "12", Entry::Typed, "12"},
                      EditCase{"letters", "abc", Entry::Typed, "0"}, EditCase{"empty", "", Entry::Typed, "0"},
                      EditCase{"negative", "-7", Entry::Typed, "-7"},
                      EditCase{"blanks around", " 9 ", Entry::Typed, "9"},
                      EditCase{"only blanks", "   ", Entry::Typed, "0"},
                      EditCase{"huge, cut to its first three digits", "99999999999999999999", Entry::Typed,
                               "999"},
                      EditCase{"exponent", "1e5", Entry::Typed, "0"},
                      EditCase{"negative exponent, cut", "1E-3", Entry::Typed, "0"},
                      EditCase{"a fraction", "2,5", Entry::Typed, "0"},
                      EditCase{"a megabyte of digits pasted", kMegabyteOfDigits, Entry::Pasted, "777"},
                      EditCase{"a megabyte of text pasted", kMegabyteOfText, Entry::Pasted, "0"}));

// A multiplier is read with the system's separator; anything that is no finite number counts as 1.
TEST_P(MultiplierEdit, ScalesTheRawValueOrCountsAsOne) {
    const EditCase& c = GetParam();
    LocaleGuard russian(QLocale::Russian, QLocale::Russia);
    TMainForm& form = Show();
    auto* edit = qobject_cast<QLineEdit*>(FindControl(inputs::kAin1Mult, form.Inputs));
    ASSERT_NE(edit, nullptr);
    Enter(*edit, c);
    DisplaySink& display = form.WindowDisplay();
    display.Show(InputsView("INPUTS_STATE:0,0,0,0,0,0,0,0,500,3,0,0;", 4, display.screen()));
    auto* calc = qobject_cast<QLabel*>(FindControl(inputs::kAinCalc1, form.Inputs));
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(calc->text(), QString::fromUtf8(c.result));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MultiplierEdit,
    ::testing::Values(EditCase{"the designed text", "1,0", Entry::Typed, "500"},
                      EditCase{"letters", "abc", Entry::Typed, "500"},
                      EditCase{"empty", "", Entry::Typed, "500"},
                      EditCase{"negative", "-0,5", Entry::Typed, "-250"},
                      EditCase{"blanks around", "  2,5  ", Entry::Typed, "1250"},
                      EditCase{"a point where the system uses a comma", "2.5", Entry::Typed, "500"},
                      EditCase{"huge", "99999999999999999999", Entry::Typed, "5E+22"},
                      EditCase{"exponent", "1e5", Entry::Typed, "50000000"},
                      EditCase{"negative exponent", "1E-3", Entry::Typed, "0,5"},
                      EditCase{"beyond a double", "1e999", Entry::Typed, "500"},
                      EditCase{"nan", "nan", Entry::Typed, "500"},
                      EditCase{"a megabyte of digits pasted (beyond a double)", kMegabyteOfDigits,
                               Entry::Pasted, "500"},
                      EditCase{"a megabyte of text pasted", kMegabyteOfText, Entry::Pasted, "500"}));

}  // namespace
