#pragma once
// The rows of a report list by caption, so that a display finds the row it updates without walking a list
// of thousands, and a re-sort takes every row out at once. The index follows the rows it adds and the
// orders it sets itself; any other change to the list (cleared, a row taken or its caption changed
// elsewhere) makes it read the list anew at its next look-up. Window's thread only.

#include <QHash>
#include <QObject>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

class ListRowIndex : public QObject {
  public:
    // A child of list: it goes with the list.
    explicit ListRowIndex(QTreeWidget* list);

    // The first row captioned caption, or nullptr.
    QTreeWidgetItem* Find(const QString& caption);
    // A new last row captioned caption.
    QTreeWidgetItem* Append(const QString& caption);
    // Orders the rows ascending by the text of column read as a whole number in base (0 when it is none),
    // equal rows in the order they stood. The operator's current and selected rows stay so.
    void Sort(int column, int base);

  private:
    void Read();
    void Note(QTreeWidgetItem* row);

    QTreeWidget* list_;
    QHash<QString, QTreeWidgetItem*> rows_;
    bool stale_ = true;         // the list changed behind the index: read it before the next look-up
    bool ownChange_ = false;    // the change under way is the index's own
    bool sameCaption_ = false;  // two rows share a caption: which comes first depends on the order
};
