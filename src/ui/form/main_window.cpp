/*
 * Holds the main window's command handlers. The constructor builds the platform services, resolves
 * the folders, gives the command object its file paths and creates the helpers, then runs
 * Form_Load. Most handlers ask commands_ for a result, then redraw the main graph, show its
 * messages and record its undo step in history_. The points editor is built only on first use. The
 * accuracy window hears either new analyses or comparisons, never both at once.
 */
#include "ui/form/main_window.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QMetaMethod>
#include <QPlainTextEdit>

#include "model/point_drag.h"
#include "model/presets.h"
#include "output/table_source.h"
#include "storage/settings_file.h"
#include "ui/commands/field_history.h"
#include "ui/commands/firmware_builder.h"
#include "ui/commands/map_commands.h"
#include "ui/commands/table_viewer.h"
#include "ui/form/curve_panels.h"
#include "ui/form/editor_overlay.h"
#include "ui/form/field_binder.h"
#include "ui/form/field_colours.h"
#include "ui/form/settings_panel.h"
#include "ui/graphs/points_editor.h"
#include "ui/graphs/raster_surface.h"
#include "ui/platform/decimal_separator.h"
#include "ui/platform/message_boxes.h"
#include "ui/platform/platform_services.h"
#include "ui/platform/program_folder.h"
#include "ui/platform/qt_strings.h"
#include "ui/windows/about_window.h"
#include "ui/windows/accuracy_window.h"
#include "ui/windows/build_output_window.h"

namespace ign::ui {
namespace {

QString executableFolder(const MainWindowOptions& options)
{
    // The folder is chosen in order of preference: the explicit executable folder, then the
    // explicit program folder, then the application's own directory.
    if (!options.executableFolder.isEmpty())
        return options.executableFolder;
    return options.programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                           : options.programFolder;
}

}  // namespace

MainWindow::MainWindow(MainWindowOptions options, QWidget* parent)
    : QMainWindow(parent), services_(options.messageBoxes, options.fileDialogs,
                                     options.processLauncher, options.urlOpener),
      boxes_(services_.boxes),
      programFolder_(options.programFolder.isEmpty()
                         ? chooseProgramFolder(executableFolder(options))
                         : options.programFolder),
      startFolder_(options.startFolder.isEmpty() ? QDir::currentPath() : options.startFolder),
      commands_(inputs_, {programFile(kSettingsFileName), programFile(kTableSourceFileName),
                          toPath(QDir(executableFolder(options))
                                     .filePath(QLatin1String(kSettingsFileName)))}),
      binder_(std::make_unique<FieldBinder>(inputs_)),
      firmware_(std::make_unique<FirmwareBuilder>(services_.launcher, services_.dialogs, boxes_,
                                                  this)),
      viewer_(std::make_unique<TableViewer>(services_.launcher, services_.opener, boxes_, this)),
      maps_(std::make_unique<MapCommands>(services_.dialogs, boxes_, this))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(windowCaption());
    Form_Load();
}

MainWindow::~MainWindow()
{
    // Deleted, or ended by the program, without the window being left: the
    // inputs are still written.
    endWithoutQuestions();
}

int MainWindow::selectedTab() const
{
    return curves_->selectedTab();
}

std::filesystem::path MainWindow::programFile(const char* fileName) const
{
    return toPath(QDir(programFolder_).filePath(QLatin1String(fileName)));
}

void MainWindow::DrawCurvesByCoefficients()
{
    mainGraph_->redraw(coefficientCurves(inputs_.values(), calcState().entryRpm));
}

void MainWindow::DrawCurvesByPoints()
{
    mainGraph_->redraw(pointCurves(inputs_.values()));
}

void MainWindow::DrawCurvesBySelectedMethod()
{
    if (inputs_.byCoefficients())
        DrawCurvesByCoefficients();
    else
        DrawCurvesByPoints();
}

PointsEditor& MainWindow::pointsEditor()
{
    // The first call builds the overlay, its graph and the editor, and connects their signals
    // once; every later call returns the same editor.
    if (pointsEditor_)
        return *pointsEditor_;
    EditorOverlay& overlay = buildEditor();
    editorGraph_.emplace(*overlay.picture4(), *overlay.picture5(), *overlay.picture6());
    editorGraph_->drawGrid();
    pointsEditor_ = new PointsEditor(overlay, *editorGraph_, *picture1_, this);
    connect(pointsEditor_, &PointsEditor::openRequested, this, &MainWindow::openPointsEditor);
    connect(pointsEditor_, &PointsEditor::applied, this, &MainWindow::applyEditorPoints);
    // While the editor is open the menu's Undo and Redo work on its steps.
    connect(pointsEditor_, &PointsEditor::closed, this, [this] { history_->activate(nullptr); });
    return *pointsEditor_;
}

void MainWindow::openPointsEditor()
{
    PointsEditor& editor = pointsEditor();
    editor.open(editorPoints(inputs_.values()));
    history_->activate(&editor.steps());
}

void MainWindow::applyEditorPoints()
{
    const EditorPoints& points = pointsEditor_->points();
    // The lambda returns true, which marks the fields as changed so the step can be undone. The
    // graph is redrawn by points before the step is recorded.
    const auto step = commands_.changeCurveFields(FieldCommand::EditorApply, [&](Inputs& in) {
        storeEditorPoints(points, in);
        return true;
    });
    DrawCurvesByPoints();
    history_->record(step);
}

void MainWindow::showMessage(const Message& message)
{
    if (QWidget* field = binder_->control(message.highlight))
        highlightField(field);
    boxes_.inform(this, toQt(message.text), windowCaption(), message.icon);
}

void MainWindow::showCalculation(const CalculateOutcome& outcome)
{
    mainGraph_->clear();
    mainGraph_->drawGrid();
    // The listing uses CR LF line ends; they are turned into LF before going into the text box.
    text2_->setPlainText(
        toQt(outcome.listing).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    mainGraph_->stroke(outcome.segments);
    // Each signal is emitted only when the calculation was not refused and something listens to
    // it, which spares building the analysis when no window is open. Messages are shown last,
    // after the graph and listing.
    if (!outcome.refused &&
        isSignalConnected(QMetaMethod::fromSignal(&MainWindow::tableAnalysed)))
        emit tableAnalysed(commands_.analysis(), userDecimalSeparator());
    if (!outcome.refused && isSignalConnected(QMetaMethod::fromSignal(&MainWindow::tableCompared)))
        emit tableCompared(toQt(commands_.comparedFileLine()), commands_.comparison(),
                           userDecimalSeparator());
    for (const Message& message : outcome.messages)
        showMessage(message);
}

void MainWindow::Command1_Click()
{
    showCalculation(commands_.calculate(userDecimalSeparator()));
}

void MainWindow::Command3_Click()
{
    // The reset step is recorded after the graph and listing are cleared.
    const auto step = commands_.reset();
    mainGraph_->clear();
    text2_->clear();
    mainGraph_->drawGrid();
    history_->record(step);
}

void MainWindow::showCurveTexts(const CurveTexts& texts, MainGraphRedraw redraw)
{
    Inputs in = inputs_.values();
    applyCurveTexts(texts, in);
    inputs_.assign(in);
    // The caller chooses how much of the main graph follows the new texts, from nothing up to a
    // full redraw.
    switch (redraw) {
    case MainGraphRedraw::None:
        break;
    case MainGraphRedraw::GridOnly:
        mainGraph_->clear();
        mainGraph_->drawGrid();
        break;
    case MainGraphRedraw::SelectedMethod:
        DrawCurvesBySelectedMethod();
        break;
    case MainGraphRedraw::ByPoints:
        DrawCurvesByPoints();
        break;
    }
}

bool MainWindow::saveTable()
{
    const CalculatorCommands::TableWrite written = commands_.saveTable();
    if (written.failure)
        showMessage(*written.failure);
    // The result reports whether the table was written; any failure message has already been
    // shown.
    return written.written.ok;
}

void MainWindow::save_table_Click()
{
    saveTable();
}

void MainWindow::Command2_Click()
{
    saveTable();
}

void MainWindow::settings_Click()
{
    SettingsPanel& panel = settingsPanel();
    panel.show();
    panel.raise();
    // The snapshot is taken when the panel opens, so Cancel can restore exactly this state.
    commands_.takeSettingsSnapshot();
}

void MainWindow::Command4_Click()
{
    // A refused check keeps the panel open and highlights the offending field.
    if (const auto refused = commands_.checkSettings()) {
        showMessage(*refused);
        return;
    }
    settings_->hide();
    showInputPanels();
}

void MainWindow::Command5_Click()
{
    settings_->hide();
    // The settings are restored from the snapshot taken in settings_Click.
    commands_.restoreSettingsSnapshot();
}

void MainWindow::showInputPanels()
{
    curves_->showMethod(inputs_.byCoefficients());
    curves_->showSelectedCharacteristic();
}

void MainWindow::TabStrip1_Click()
{
    curves_->showSelectedCharacteristic();
    DrawCurvesBySelectedMethod();
}

void MainWindow::make_hex_Click()
{
    const CalculatorCommands::FirmwareStart start =
        commands_.prepareFirmware(userDecimalSeparator());
    // The calculation is shown first, then any write failure; the build starts only when
    // prepareFirmware allowed it.
    showCalculation(start.calculation);
    if (start.writeFailure)
        showMessage(*start.writeFailure);
    if (start.build)
        firmware_->build(fromPath(commands_.files().table), startFolder_);
}

void MainWindow::open_table_Click()
{
    viewer_->open(fromPath(commands_.files().table));
}

void MainWindow::applyEnginePreset(std::size_t preset)
{
    const EnginePreset& chosen = kEnginePresets[preset];
    const int ch = selectedCharacteristic();
    // The chosen preset is passed as the third argument as well as applied inside the lambda.
    const auto step = commands_.changeCurveFields(
        FieldCommand::EnginePreset,
        [&](Inputs& in) {
            applyPreset(chosen, in, ch);
            return true;
        },
        &chosen);
    DrawCurvesBySelectedMethod();
    history_->record(step);
}

void MainWindow::open_map_Click()
{
    // Only the field texts change; the graph keeps its curves until the next
    // redraw.
    const int ch = selectedCharacteristic();
    // The map loader's result decides whether the step counts as a change; a cancelled or failed
    // load leaves the fields as they were.
    history_->record(commands_.changeCurveFields(
        FieldCommand::MapLoad, [&](Inputs& in) { return maps_->openMap(in, ch); }));
}

void MainWindow::save_map_Click()
{
    maps_->saveMap(inputs_.values(), selectedCharacteristic());
}

void MainWindow::about_programm_Click()
{
    AboutWindow::showSingle(services_.opener, this);
}

void MainWindow::accuracy_Click()
{
    AccuracyWindow* window = AccuracyWindow::showSingle(services_.dialogs, boxes_, this);
    // From now on it hears every calculation, until it closes or compares.
    disconnect(this, &MainWindow::tableCompared, window, &AccuracyWindow::showComparison);
    connect(this, &MainWindow::tableAnalysed, window, &AccuracyWindow::showAnalysis,
            Qt::UniqueConnection);
    window->showAnalysis(commands_.analysis(), userDecimalSeparator());
}

void MainWindow::compare_table_Click()
{
    // The file compared last is offered again, as after a new flash.
    const auto chosen = services_.dialogs.openFileName(
        this,
        {QStringLiteral("Сравнить с таблицей из файла"), kControllerTableFilter,
         fromPath(commands_.comparedFile())});
    if (!chosen)
        return;
    // A refused file shows its message and opens no window.
    if (const auto refused = commands_.readComparedTable(toPath(*chosen))) {
        showMessage(*refused);
        return;
    }
    AccuracyWindow* window = AccuracyWindow::showSingle(services_.dialogs, boxes_, this);
    disconnect(this, &MainWindow::tableAnalysed, window, &AccuracyWindow::showAnalysis);
    connect(this, &MainWindow::tableCompared, window, &AccuracyWindow::showComparison,
            Qt::UniqueConnection);
    // The window can ask for a curve from the compared table, which takeCurveFromTable carries
    // out.
    connect(window, &AccuracyWindow::takeCurveRequested, this, &MainWindow::takeCurveFromTable,
            Qt::UniqueConnection);
    window->showComparison(toQt(commands_.comparedFileLine()), commands_.comparison(),
                           userDecimalSeparator());
}

void MainWindow::takeCurveFromTable()
{
    const auto taken = commands_.takeCurveFromTable(selectedCharacteristic());
    // No result means nothing was taken; a result without a step still shows its report.
    if (!taken)
        return;
    if (taken->step) {
        DrawCurvesBySelectedMethod();
        history_->record(taken->step);
    }
    showMessage(taken->report);
}

}  // namespace ign::ui
