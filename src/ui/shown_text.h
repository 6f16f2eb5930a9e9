#pragma once
// The window's side of translation (base/phrase.h): a text is set in Russian and shown in the language in
// use, and the Russian behind it is kept beside it, so that a change of language shows every text anew and
// whatever reads a control back (the displays, the report lists' captions) reads the Russian. A text set
// past these calls (a plain setText) is taken as Russian at the next ShowAllTexts. Window's thread only.

#include <QString>

class QAction;
class QPlainTextEdit;
class QTableWidgetItem;
class QTreeWidgetItem;
class QWidget;

// A label's, button's or group box's text, a line edit's text.
void ShowText(QWidget* widget, const QString& russian);
// The same where the text shown is put together from translated pieces (sentences side by side).
void ShowTextAs(QWidget* widget, const QString& russian, const QString& shown);
void ShowToolTip(QWidget* widget, const QString& russian);
void ShowWindowTitle(QWidget* window, const QString& russian);
void ShowText(QAction* action, const QString& russian);
void ShowItemText(QTreeWidgetItem* item, int column, const QString& russian);
void ShowItemText(QTableWidgetItem* item, const QString& russian);
// A line added at the end of a read-only memo.
void AppendShownLine(QPlainTextEdit* memo, const QString& russian);

// The Russian behind what the control (a label, button, group box, line edit, memo) or cell shows.
QString SourceText(const QWidget* widget);
QString SourceText(const QTreeWidgetItem* item, int column);
QString SourceText(const QTableWidgetItem* item);
QString SourceToolTip(const QWidget* widget);

// Every text of root and what it holds shown anew in the language in use: labels, buttons, group boxes, tab
// captions, tooltips, window titles, menus and actions, list, table and combo box rows and headers,
// read-only edits and memos, placeholders.
void ShowAllTexts(QWidget* root);
