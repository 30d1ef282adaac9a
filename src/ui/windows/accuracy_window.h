// "Точность таблицы": the advance the controller really fires at every crank
// period beside the wanted curve, and the deviation below, for the last
// calculation. Modeless and never more than one; the main window hands it
// every later calculation while it is open. In comparison it shows instead
// the last calculation's table against one read from a file: both achieved
// advances, their difference and the entries that differ.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QWidget>

#include "model/table_analysis.h"
#include "model/table_compare.h"
#include "ui/graphs/plot_widget.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace ign::ui {

class FileDialogs;
class MessageBoxes;
class PlotGroup;

class AccuracyWindow final : public QWidget {
    Q_OBJECT
public:
    // Creates the window on first use and shows it modeless; while it is open
    // the same window is brought up again. The services must outlive it.
    static AccuracyWindow* showSingle(FileDialogs& dialogs, MessageBoxes& boxes, QWidget* owner);
    // The window now open, or nothing.
    static AccuracyWindow* instance();

    // Nothing: no calculation has passed its checks yet.
    void showAnalysis(std::optional<TableAnalysis> analysis, char decimalSeparator);
    // The comparison with the table of the file `fileLine` names; nothing
    // before the first calculation, when only the file is known.
    void showComparison(const QString& fileLine, std::optional<TableComparison> comparison,
                        char decimalSeparator);
    bool comparing() const { return comparing_; }

    // The whole speed range again on both charts.
    void resetZoom();
    void savePicture();
    void saveData();

signals:
    // "Взять кривую из таблицы": the compared file's curve is wanted in the
    // point fields.
    void takeCurveRequested();

private:
    AccuracyWindow(FileDialogs& dialogs, MessageBoxes& boxes, QWidget* owner);
    // Shows what is held in the mode the window is in.
    void refresh();
    void fillCharts();
    void fillComparisonCharts();
    // The lower chart's range around its largest value, its zero line, the
    // Nmin and Nmax marks, and the speeds both charts span.
    void finishLowerChart(double largest, double nminRpm, double nmaxRpm, PlotRange speeds);
    void showReading(double rpm, double value, bool deviationChart);
    // `bytes` makes the file's contents once a file name has been chosen.
    void writeChosen(const QString& title, const QString& filter, const QString& fileName,
                     const std::function<std::string()>& bytes);

    FileDialogs& dialogs_;
    MessageBoxes& boxes_;
    std::optional<TableAnalysis> analysis_;
    bool comparing_ = false;
    std::optional<TableComparison> comparison_;
    char separator_ = '.';
    QLabel* summary_[2] = {};
    // Shown only in comparison.
    QLabel* comparedFile_ = nullptr;
    QLabel* comparisonSummary_ = nullptr;
    QListWidget* differences_ = nullptr;
    QPushButton* takeCurve_ = nullptr;
    QLabel* noTable_ = nullptr;
    QLabel* reading_ = nullptr;
    QWidget* charts_ = nullptr;  // both chart views, as the picture shows them
    PlotWidget* advanceChart_ = nullptr;
    PlotWidget* deviationChart_ = nullptr;
    PlotGroup* group_ = nullptr;  // both charts show the same speeds
    QPushButton* buttons_[3] = {};
};

}  // namespace ign::ui
