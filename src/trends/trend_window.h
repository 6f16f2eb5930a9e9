#pragma once
// The trend window ("Графики"): every numeric reading in a list on the left, grouped by the tab that shows
// it, and the chart of those ticked on the right, with the window of time, "Пауза", and saving what the
// chart shows as a picture or a CSV file. A separate, non-modal window, made at first use. Its texts are
// shown in the language in use; the list's captions (a tab's, a reading's name and unit) anew at a change
// of language.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

#include "base/readings.h"
#include "trends/trend_settings.h"

class QComboBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TrendChart;
class TrendStore;

class TrendWindow : public QWidget {
    Q_OBJECT
  public:
    // tabs: the declared readings by tab, in the window's order; tabCaption: a tab's caption by its name.
    TrendWindow(const TrendStore& store, const ReadingTabs& tabs,
                std::function<QString(const QString&)> tabCaption, QWidget* parent = nullptr);

    // Ticks the reading of that key: its series is drawn once the reading has had a value.
    void Tick(const QString& key);
    void Untick(const QString& key);
    void SetTicked(const QStringList& keys);
    QStringList Ticked() const { return ticked_; }

    void SetMinutes(int minutes);  // 1, 5, 15 or 60
    int Minutes() const;

    // The store has new samples or series.
    void StoreChanged();

    TrendChart* Chart() const { return chart_; }
    // The list's item of a key, or nullptr (a dynamic reading not seen yet).
    QTreeWidgetItem* ItemOf(const QString& key) const;

    // Saving what the chart shows, each through a file dialog that asks before replacing a file.
    void SavePng();
    void SaveCsv();

    // Tests: the file a save dialog would give (empty: cancelled), and where problems go instead of a box.
    using FileChooser = std::function<QString(QWidget* parent, const QString& caption,
                                              const QString& suggested, const QString& filter)>;
    void SetFileChooserForTest(FileChooser chooser) { chooseFile_ = std::move(chooser); }
    void SetProblemBoxForTest(std::function<void(const QString&)> box) { problemBox_ = std::move(box); }

    static const QString kTitle;  // in Russian

  protected:
    void changeEvent(QEvent* event) override;

  private:
    // A reading listed, for its caption.
    struct Listed {
        const ReadingDecl* decl = nullptr;
        std::uint32_t instance = 0;
    };
    void ShowCaptions();
    void BuildList(const ReadingTabs& tabs);
    QTreeWidgetItem* AddItem(QTreeWidgetItem* tab, const ReadingDecl& decl, std::uint32_t instance);
    void AddSeenDynamicItems();
    void ItemChanged(QTreeWidgetItem* item);
    void ShowTicked();
    QString ChooseFile(const QString& russianCaption, const QString& suggested, const QString& filter);
    // Russian texts, shown translated.
    void Problem(const QString& russian);
    QString SuggestedName(const QString& extension) const;

    const TrendStore& store_;
    std::function<QString(const QString&)> tabCaption_;
    QTreeWidget* list_ = nullptr;
    TrendChart* chart_ = nullptr;
    QComboBox* span_ = nullptr;
    QPushButton* pause_ = nullptr;
    std::map<QString, QTreeWidgetItem*> items_;     // by key
    std::map<QString, Listed> listed_;              // by key
    std::map<QString, QTreeWidgetItem*> tabItems_;  // by tab name
    std::size_t seriesListed_ = 0;                  // the store's series looked at for dynamic readings
    QStringList ticked_;                            // in the order ticked: it orders the legend and the plots
    std::map<QString, QColor> colours_;
    bool updatingList_ = false;
    FileChooser chooseFile_;
    std::function<void(const QString&)> problemBox_;
};
