/*
 * Finds what would look wrong in a laid-out widget tree and returns each fault as one line of
 * text. Walk visits the visible widgets under a root, parents first, skips child windows and does
 * not enter scroll areas; the three public checks each run over it with their own test. CutTexts
 * sends each widget by its type to a checker that measures the text in the widget's font and
 * compares it with the room the label or its style leaves. ControlsOutsideContainers compares a
 * widget's geometry with its parent's rectangle, and OverlappingSiblings intersects the drawn
 * extents that Ink gives for every pair of siblings. The checks keep no state between calls, so
 * they may run in any order.
 */
#include "scale/layout_faults.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextDocument>
#include <QTreeWidget>
#include <functional>

namespace {

// Sizes read as width x height and rectangles as "x,y WxH", e.g. "10,4 80x20", so a fault line
// carries the figures.
QString Size(const QSize& size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

QString Rect(const QRect& rect) {
    return QStringLiteral("%1,%2 %3").arg(rect.x()).arg(rect.y()).arg(Size(rect.size()));
}

// Only labels, buttons, group boxes and line edits give a text; any other widget gives an empty
// one, and Describe then adds no quoted text.
QString TextOf(const QWidget* widget) {
    if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
    return {};
}

// Every visible widget under root (root too), parents before children; lists and memos are not entered.
void Walk(QWidget* root, const std::function<void(QWidget*)>& visit) {
    // An invisible widget ends the walk for its whole subtree, so the controls on a tab page that
    // is not shown are not checked.
    if (!root->isVisible()) return;
    visit(root);
    // A scroll area is visited itself, but its viewport and scroll bars are not walked.
    if (qobject_cast<QAbstractScrollArea*>(root)) return;
    for (QObject* child : root->children()) {
        // Child windows are skipped because they are laid out apart from this widget.
        if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow())
            Walk(static_cast<QWidget*>(child), visit);
    }
}

QString Fault(const QWidget* widget, const QString& what) {
    return Describe(widget) + QStringLiteral(": ") + what;
}

// The room inside a label's frame, margin and indent, as the label lays out its text.
QRect LabelRoom(const QLabel* label) {
    // Starts inside the frame (the contents rectangle) and takes the margin off each of the four
    // sides.
    QRect room =
        label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    // A negative indent lets the label choose: with a frame it is half the advance of 'x' less the
    // margin, e.g. an advance of 7 and a margin of 0 give 3 by integer division; without a frame
    // it stays negative and nothing is taken off.
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - label->margin();
    if (indent > 0) {
        // The indent comes off only the sides the alignment points to; visualAlignment swaps left
        // and right for a right-to-left layout.
        const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        if (align & Qt::AlignLeft) room.setLeft(room.left() + indent);
        if (align & Qt::AlignRight) room.setRight(room.right() - indent);
        if (align & Qt::AlignTop) room.setTop(room.top() + indent);
        if (align & Qt::AlignBottom) room.setBottom(room.bottom() - indent);
    }
    return room;
}

bool IsRichText(const QLabel* label) {
    // AutoText counts as rich only when Qt::mightBeRichText guesses so from the text.
    return label->textFormat() == Qt::RichText ||
           (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

QSize PlainTextSize(const QFont& font, const QString& text, int flags = 0) {
    // The size of the whole block, one line spacing per line; flags such as Qt::TextShowMnemonic
    // change how the text is read.
    return QFontMetrics(font).size(flags, text);
}

void NoteIfOutOfRoom(const QWidget* widget, QSize need, const QRect& room, QStringList& faults) {
    // One dimension over is enough, e.g. "text 120x16 in 100x20" when only the width is short.
    if (need.width() > room.width() || need.height() > room.height())
        faults << Fault(widget, QStringLiteral("text %1 in %2").arg(Size(need), Size(room.size())));
}

void CheckLabel(const QLabel* label, QStringList& faults) {
    // An empty label has nothing to cut.
    if (label->text().isEmpty()) return;
    const QRect room = LabelRoom(label);
    if (label->wordWrap() || IsRichText(label)) {
        // Wrapped or rich text: the label's own measure of the height its width needs.
        const int need = label->heightForWidth(label->width());
        if (need > label->height())
            faults << Fault(label,
                            QStringLiteral("needs %1 px of height, has %2").arg(need).arg(label->height()));
        // Rich text may hold a run that cannot break; a minimum width over the label's width means
        // that run is cut sideways.
        if (IsRichText(label) && label->minimumSizeHint().width() > label->width())
            faults << Fault(label, QStringLiteral("needs %1 px of width, has %2")
                                       .arg(label->minimumSizeHint().width())
                                       .arg(label->width()));
        return;
    }
    // A line is cut where its letters are, not where the font's line spacing ends: a one-line label is as
    // high as its letters reach (the header's designed panels are a pixel lower than 12 pt's spacing).
    QSize need = PlainTextSize(label->font(), label->text());
    // Only a single line gets the tight height of its letters; text with several lines keeps the
    // font's spacing between them.
    if (!label->text().contains(QLatin1Char('\n')))
        need.setHeight(QFontMetrics(label->font()).tightBoundingRect(label->text()).height());
    NoteIfOutOfRoom(label, need, room, faults);
}

// A button's text within the room its style leaves for it beside its frame or indicator.
void CheckButtonText(const QAbstractButton* button, const QStyleOptionButton& option,
                     QStyle::SubElement contents, QStringList& faults) {
    // The room is the style's contents rectangle for the option, so frames, indicators and their
    // spacing are already off.
    const QRect room = button->style()->subElementRect(contents, &option, button);
    // With Qt::TextShowMnemonic the shortcut's '&' is not measured as a letter.
    const QSize need = PlainTextSize(button->font(), button->text(), Qt::TextShowMnemonic);
    NoteIfOutOfRoom(button, need, room, faults);
}

QStyleOptionButton ButtonOption(const QAbstractButton* button) {
    QStyleOptionButton option;
    // initFrom fills the option's rectangle, state, palette, font metrics and direction from the
    // button; the text is added so the style sees what the button shows.
    option.initFrom(button);
    option.text = button->text();
    return option;
}

void CheckPushButton(const QPushButton* button, QStringList& faults) {
    if (button->text().isEmpty()) return;
    QStyleOptionButton option = ButtonOption(button);
    // The features copy the button's flat and default settings, so the style computes the contents
    // for the same frame the button has.
    option.features = QStyleOptionButton::None;
    if (button->isFlat()) option.features |= QStyleOptionButton::Flat;
    if (button->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
    if (button->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    CheckButtonText(button, option, QStyle::SE_PushButtonContents, faults);
}

// A check box's or radio button's text beside its indicator.
void CheckIndicatorButton(const QAbstractButton* button, QStyle::SubElement contents, QStringList& faults) {
    if (button->text().isEmpty()) return;
    CheckButtonText(button, ButtonOption(button), contents, faults);
}

void CheckGroupTitle(const QGroupBox* group, QStringList& faults) {
    if (group->title().isEmpty()) return;
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.lineWidth = 1;
    option.textAlignment = group->alignment();
    // A checkable group adds its check box to the title row, so the label's rectangle is computed
    // beside it.
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (group->isCheckable()) option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (group->isFlat()) option.features |= QStyleOptionFrame::Flat;
    // The style places the title in the group's own coordinates, which group->rect() also uses.
    const QRect title =
        group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    // The style sizes the title's rectangle to its text (in the title's own font): it has to lie inside.
    if (!group->rect().contains(title))
        faults << Fault(group, QStringLiteral("title at %1 in %2").arg(Rect(title), Size(group->size())));
}

void CheckLineEdit(const QLineEdit* edit, QStringList& faults) {
    // An edit with another echo mode shows other characters than its text, so a measure of text()
    // would not apply.
    if (edit->text().isEmpty() || edit->echoMode() != QLineEdit::Normal) return;
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    // The frame's width comes from the style only when the edit has a frame; otherwise it is zero.
    option.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (edit->isReadOnly()) option.state |= QStyle::State_ReadOnly;
    if (edit->hasFrame()) option.features = QStyleOptionFrame::None;
    // The edit's text area: the style's contents, less the text margins and the edit's own 2 px a side.
    constexpr int kEditSideMargin = 2;
    // For example, contents 100 px wide with no text margins leave 96 px for the text.
    const QRect room = edit->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                           .marginsRemoved(edit->textMargins())
                           .adjusted(kEditSideMargin, 0, -kEditSideMargin, 0);
    const QSize need = PlainTextSize(edit->font(), edit->text());
    // The width is the text's own; the height is the font's full line height, whatever letters the
    // text has.
    if (need.width() > room.width() || QFontMetrics(edit->font()).height() > room.height())
        faults << Fault(edit, QStringLiteral("text %1 in %2").arg(Size(need), Size(room.size())));
}

void CheckTabCaptions(const QTabBar* bar, QStringList& faults) {
    // The style's horizontal space per tab is added to each caption's advance: a 60 px caption
    // with 24 px of space needs 84 px, so an 80 px tab is a fault.
    const int padding = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
    for (int i = 0; i < bar->count(); ++i) {
        const int need = bar->fontMetrics().horizontalAdvance(bar->tabText(i)) + padding;
        if (need > bar->tabRect(i).width())
            faults << Fault(bar, QStringLiteral("tab \"%1\" needs %2 px, has %3")
                                     .arg(bar->tabText(i))
                                     .arg(need)
                                     .arg(bar->tabRect(i).width()));
    }
}

void CheckListHeader(const QTreeWidget* list, QStringList& faults) {
    const QHeaderView* header = list->header();
    // A hidden header shows no captions, so there is nothing to check.
    if (list->isHeaderHidden()) return;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QFontMetrics metrics(header->font());
    for (int column = 0; column < list->columnCount(); ++column) {
        // A hidden column has no width to hold its caption.
        if (header->isSectionHidden(column)) continue;
        const QString text = list->headerItem()->text(column);
        // The header margin is counted on both sides of the caption.
        const int need = metrics.horizontalAdvance(text) + 2 * margin;
        if (need > header->sectionSize(column))
            faults << Fault(list, QStringLiteral("column \"%1\" needs %2 px, has %3")
                                      .arg(text)
                                      .arg(need)
                                      .arg(header->sectionSize(column)));
    }
}

// What a sibling shows: a label without a frame or a ground of its own its text (aligned in its room),
// anything else all of itself. Labels whose rectangles meet where neither has text do not cover each other
// (a right-aligned version beside a product line), nor does an indicator that floats in a panel's corner
// over the margin and the empty end of a centred title.
QRect Ink(const QWidget* widget) {
    auto* label = qobject_cast<const QLabel*>(widget);
    // Only an unwrapped plain label without frame or filled background is cut down to its text;
    // any other widget covers all of its geometry.
    if (label && !label->wordWrap() && !IsRichText(label) && label->frameWidth() == 0 &&
        !label->autoFillBackground()) {
        // An empty rectangle meets nothing, so a label with no text never overlaps.
        if (label->text().isEmpty()) return {};
        const QRect room = LabelRoom(label);
        // boundedTo keeps the extent inside the room, so a text that is too wide still ends at the
        // room's edge.
        const QSize text = PlainTextSize(label->font(), label->text()).boundedTo(room.size());
        // Room and text are in the label's coordinates; moving by pos() puts them in the parent's.
        // A 50x16 text, right aligned and vertically centred in a 0,0 200x20 room of a label at
        // 10,30, gives 160,32 50x16.
        return QStyle::alignedRect(label->layoutDirection(), label->alignment(), text, room)
            .translated(label->pos());
    }
    return widget->geometry();
}

// A plain widget without children or a background of its own paints nothing: it holds a place (the GPS
// tab's room for its pictures, which lie on it).
bool HoldsAPlaceOnly(const QWidget* widget) {
    // The exact class QWidget only: a subclass may paint, and so may a widget with a filled
    // background or child widgets.
    return widget->metaObject() == &QWidget::staticMetaObject && !widget->autoFillBackground() &&
           widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
}

}  // namespace

QString Describe(const QWidget* widget) {
    QString name = widget->objectName();
    // A widget without an object name is named by its class.
    if (name.isEmpty()) name = QString::fromLatin1(widget->metaObject()->className());
    const QString text = TextOf(widget);
    if (!text.isEmpty())
        name += QStringLiteral(" \"%1\"").arg(QString(text).replace(QLatin1Char('\n'), QLatin1Char('|')));
    // The parent is named only when it has an object name, e.g. "lblX \"A|B\" in panel".
    if (widget->parentWidget() && !widget->parentWidget()->objectName().isEmpty())
        name += QStringLiteral(" in ") + widget->parentWidget()->objectName();
    return name;
}

QStringList CutTexts(QWidget* root) {
    QStringList faults;
    Walk(root, [&faults](QWidget* widget) {
        // The first matching type wins, so each widget gets at most one checker; widgets of other
        // types are not checked.
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            CheckLabel(label, faults);
        } else if (auto* push = qobject_cast<QPushButton*>(widget)) {
            CheckPushButton(push, faults);
        } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            CheckIndicatorButton(box, QStyle::SE_CheckBoxContents, faults);
        } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            CheckIndicatorButton(radio, QStyle::SE_RadioButtonContents, faults);
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            CheckGroupTitle(group, faults);
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            CheckLineEdit(edit, faults);
        } else if (auto* bar = qobject_cast<QTabBar*>(widget)) {
            CheckTabCaptions(bar, faults);
        } else if (auto* list = qobject_cast<QTreeWidget*>(widget)) {
            CheckListHeader(list, faults);
        }
    });
    return faults;
}

QStringList ControlsOutsideContainers(QWidget* root) {
    QStringList faults;
    Walk(root, [root, &faults](QWidget* widget) {
        // The root is skipped because its parent, if it has one, is not part of the tree under
        // test; every other visited widget was reached as the child of a widget, so its
        // parentWidget is set.
        if (widget == root) return;
        const QRect room = widget->parentWidget()->rect();
        // Geometry is in the parent's coordinates, as is rect(): in a 200x100 parent, a child at
        // 150,10 60x20 ends at x 209, past 199, and gives "at 150,10 60x20 in 200x100".
        if (!room.contains(widget->geometry()))
            faults << Fault(widget,
                            QStringLiteral("at %1 in %2").arg(Rect(widget->geometry()), Size(room.size())));
    });
    return faults;
}

QStringList OverlappingSiblings(QWidget* root) {
    QStringList faults;
    Walk(root, [&faults](QWidget* container) {
        // The insides of scroll areas are not compared, as Walk does not enter them.
        if (qobject_cast<QAbstractScrollArea*>(container)) return;
        QList<QWidget*> siblings;
        for (QObject* child : container->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            // Child windows, hidden widgets and widgets that only hold a place are left out of the
            // pairs.
            if (widget && !widget->isWindow() && widget->isVisible() && !HoldsAPlaceOnly(widget))
                siblings << widget;
        }
        for (int i = 0; i < siblings.size(); ++i) {
            // Each unordered pair is tested once, and the fault is named after the earlier child
            // in children() order.
            for (int j = i + 1; j < siblings.size(); ++j) {
                const QWidget* a = siblings[i];
                const QWidget* b = siblings[j];
                const QRect overlap = Ink(a).intersected(Ink(b));
                // QRect ends one pixel before x plus width, so widgets that only touch give an
                // empty intersection and are not counted.
                if (!overlap.isEmpty())
                    faults << Fault(a, QStringLiteral("overlaps %1 at %2").arg(Describe(b), Rect(overlap)));
            }
        }
    });
    return faults;
}
