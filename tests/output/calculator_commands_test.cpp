#include "output/calculator_commands.h"

#include <gtest/gtest.h>

#include "model/curve_from_table.h"
#include "model/presets.h"
#include "output/table_source.h"
#include "support/same_fields.h"
#include "support/test_files.h"
#include "support/worked_example.h"

namespace ign {
namespace {

// The commands on a folder of their own, as the window or igntable runs them.
struct Session {
    test::TempFolder folder;
    InputsModel inputs;
    CalculatorCommands commands{inputs, {folder / "Data.dat", folder / "IgnTable.asm", {}}};

    void start()
    {
        commands.loadSettings();
        commands.startUp();
    }
};

TEST(CalculatorCommands, CalculateAndSaveAsTheWindowDoes)
{
    Session s;
    s.start();
    EXPECT_FALSE(s.commands.settingsWarning());  // a first start says nothing
    EXPECT_FALSE(s.commands.analysis());
    const CalculateOutcome out = s.commands.calculate('.');
    test::expectWorkedExampleListing(test::crlfLines(out.listing));
    EXPECT_TRUE(out.messages.empty());
    EXPECT_TRUE(s.commands.state().resultsUnsaved);

    const auto written = s.commands.saveTable();
    ASSERT_TRUE(written.written.ok);
    EXPECT_FALSE(written.failure);
    EXPECT_FALSE(s.commands.state().resultsUnsaved);
    EXPECT_EQ(test::readBytes(s.folder / "IgnTable.asm"),
              tableSourceBytes(s.commands.state(), s.inputs.values()));
}

// The analysis belongs to the last calculation that was not refused.
TEST(CalculatorCommands, ARefusedCalculationKeepsTheAnalysedOne)
{
    Session s;
    s.start();
    s.commands.calculate('.');
    const double before = s.commands.analysis()->summary[0].largestDeviation;
    EXPECT_NEAR(before, 0.91, 0.005);
    s.inputs.setText({Control::Combo2, 1}, "1999");
    const CalculateOutcome refused = s.commands.calculate('.');
    ASSERT_TRUE(refused.refused);
    EXPECT_EQ(refused.messages[0].highlight, Highlight::Combo2_1);
    EXPECT_EQ(s.commands.analysis()->summary[0].largestDeviation, before);
}

// The firmware is built only from a table just written; a refused
// calculation still writes the previous results.
TEST(CalculatorCommands, FirmwareStartsOnlyFromAWrittenTable)
{
    Session s;
    s.start();
    s.commands.calculate('.');
    const std::string calculated = tableSourceBytes(s.commands.state(), s.inputs.values());
    s.inputs.setText({Control::Combo2, 1}, "14001");
    const auto refusedBuild = s.commands.prepareFirmware('.');
    EXPECT_TRUE(refusedBuild.calculation.refused);
    EXPECT_TRUE(refusedBuild.build);
    EXPECT_EQ(test::readBytes(s.folder / "IgnTable.asm"), calculated);

    std::filesystem::remove(s.folder / "IgnTable.asm");
    std::filesystem::create_directory(s.folder / "IgnTable.asm");
    const auto blocked = s.commands.prepareFirmware('.');
    EXPECT_FALSE(blocked.build);
    ASSERT_TRUE(blocked.writeFailure);
    EXPECT_EQ(blocked.writeFailure->icon, Icon::Critical);
    EXPECT_NE(blocked.writeFailure->text.find("IgnTable.asm"), std::string::npos);
    EXPECT_TRUE(s.commands.state().resultsUnsaved);
}

TEST(CalculatorCommands, SettingsPanelSnapshotLeavesTheCheckBox)
{
    Session s;
    s.start();
    s.commands.takeSettingsSnapshot();
    const Inputs opened = s.inputs.values();
    s.inputs.setText({Control::Text1, 3}, "29.9");
    s.inputs.setText({Control::Combo1, 0}, "2");
    s.inputs.setState({Control::Option1, 1}, true);
    s.inputs.setState({Control::Check1, 0}, true);
    ASSERT_TRUE(s.commands.checkSettings());
    EXPECT_EQ(s.commands.checkSettings()->highlight, Highlight::Text1_3);

    s.commands.restoreSettingsSnapshot();
    Inputs expected = opened;
    expected.check1 = true;
    test::expectSameFields(s.inputs.values(), expected);
    EXPECT_FALSE(s.commands.checkSettings());
}

TEST(CalculatorCommands, CurveFieldCommandsAreSteps)
{
    Session s;
    s.start();
    s.commands.calculate('.');
    const auto reset = s.commands.reset();
    ASSERT_TRUE(reset);
    EXPECT_EQ(reset->name, "Сброс");
    EXPECT_EQ(reset->after.text4[0], "");
    EXPECT_EQ(s.inputs.values().text6[5], "");
    EXPECT_EQ(s.inputs.values().text6[22], "10");  // the top points stay
    EXPECT_FALSE(s.commands.state().resultsUnsaved);

    // A command that did nothing is no step; one that changed nothing neither.
    EXPECT_FALSE(
        s.commands.changeCurveFields(FieldCommand::MapLoad, [](Inputs&) { return false; }));
    EXPECT_FALSE(s.commands.changeCurveFields(FieldCommand::MapLoad, [](Inputs&) { return true; }));
    const EnginePreset& izh = kEnginePresets[0];
    const auto preset = s.commands.changeCurveFields(
        FieldCommand::EnginePreset,
        [&](Inputs& in) {
            applyPreset(izh, in, 1);
            in.text6[0] = std::string(40000, '1');
            return true;
        },
        &izh);
    ASSERT_TRUE(preset);
    EXPECT_EQ(preset->name, "ИЖ");
    EXPECT_EQ(s.inputs.values().text4[3], "26.06");
    // The step holds what the fields took.
    EXPECT_EQ(preset->after.text6[0].size(), kFieldTextLimit);
}

// The table source a controller flashed with `in` was built from.
void writeFlashedTable(const std::filesystem::path& file, const Inputs& in)
{
    CalcState state;
    startUp(state, in);
    ASSERT_FALSE(calculate(state, in, '.').refused);
    test::writeBytes(file, tableSourceBytes(state, in));
}

Inputs advancedTwoDegrees()
{
    Inputs in = initialInputs();
    in.text1[kInitialAdvanceField] = "20";
    return in;
}

// A file's table is held only when read; the comparison needs a calculation
// as well and follows the last one that was not refused.
TEST(CalculatorCommands, ComparesTheLastCalculationWithTheFileRead)
{
    Session s;
    s.start();
    ASSERT_NO_FATAL_FAILURE(writeFlashedTable(s.folder / "flashed.asm", advancedTwoDegrees()));
    test::writeBytes(s.folder / "broken.hex", ":0100000000FE\n");
    EXPECT_TRUE(s.commands.comparedFile().empty());
    EXPECT_FALSE(s.commands.readComparedTable(s.folder / "flashed.asm"));
    EXPECT_FALSE(s.commands.comparison());  // nothing calculated yet
    EXPECT_EQ(s.commands.comparedFile(), s.folder / "flashed.asm");

    s.commands.calculate('.');
    const auto differing = s.commands.comparison();
    ASSERT_TRUE(differing);
    EXPECT_TRUE(comparisonSummary(*differing, '.').starts_with("Отличаются 60 из 60 записей; "))
        << comparisonSummary(*differing, '.');

    // Refused files name their cause and line and change nothing held.
    const struct {
        const char* file;
        const char* says;
    } refusals[] = {
        {"missing.hex", "missing.hex: "},
        {"broken.hex", "строка 1: "},
        {".", "Не удалось прочитать таблицу из файла "},
    };
    for (const auto& r : refusals) {
        const auto refused = s.commands.readComparedTable(s.folder / r.file);
        ASSERT_TRUE(refused) << r.file;
        EXPECT_EQ(refused->icon, Icon::Critical) << r.file;
        EXPECT_TRUE(refused->text.starts_with("Не удалось прочитать таблицу из файла "))
            << refused->text;
        EXPECT_NE(refused->text.find(r.says), std::string::npos) << refused->text;
        EXPECT_EQ(s.commands.comparedFile(), s.folder / "flashed.asm") << r.file;
    }

    // A later calculation is compared, a refused one is not.
    s.inputs.setText({Control::Text1, static_cast<int>(kInitialAdvanceField)}, "20");
    s.commands.calculate('.');
    ASSERT_TRUE(s.commands.comparison()->identical());
    EXPECT_EQ(comparisonSummary(*s.commands.comparison(), '.'),
              "Таблица из файла совпадает с рассчитанной");
    s.inputs.setText({Control::Combo2, 1}, "1999");
    ASSERT_TRUE(s.commands.calculate('.').refused);
    EXPECT_TRUE(s.commands.comparison()->identical());
}

// Taking the curve fills only the selected characteristic's points, as one
// step, and keeps the method; the count it reports is what a calculation by
// those points gives back.
TEST(CalculatorCommands, TakesTheCurveOfTheFileAsOneStep)
{
    Session s;
    s.start();
    EXPECT_FALSE(s.commands.takeCurveFromTable(1));  // no table held
    ASSERT_NO_FATAL_FAILURE(writeFlashedTable(s.folder / "flashed.asm", advancedTwoDegrees()));
    ASSERT_FALSE(s.commands.readComparedTable(s.folder / "flashed.asm"));
    const Inputs before = s.inputs.values();
    ASSERT_TRUE(before.byCoefficients());

    const auto taken = s.commands.takeCurveFromTable(1);
    ASSERT_TRUE(taken);
    ASSERT_TRUE(taken->step);
    EXPECT_EQ(taken->step->name, "Взять кривую из таблицы");
    EXPECT_EQ(taken->step->redraw, MainGraphRedraw::SelectedMethod);
    EXPECT_EQ(taken->step->before, curveTexts(before));
    const Inputs after = s.inputs.values();
    EXPECT_TRUE(after.byCoefficients());
    EXPECT_EQ(after.text4, before.text4);
    EXPECT_NE(after.text6, before.text6);
    for (int j = 0; j <= kTopPoint; ++j) {
        const auto other = static_cast<std::size_t>(pointField(0, j));
        EXPECT_EQ(after.text6[other], before.text6[other]) << j;
    }
    EXPECT_EQ(taken->report.icon, Icon::Information);

    // By the taken points, characteristic 2 gives back as many entries as
    // the report says.
    s.inputs.setState({Control::Option1, 1}, true);
    s.commands.calculate('.');
    const auto c = s.commands.comparison();
    ASSERT_TRUE(c);
    const auto own = std::count_if(c->differing.begin(), c->differing.end(),
                                   [](const EntryDifference& d) { return d.characteristic == 1; });
    const int reproduced = 30 - static_cast<int>(own);
    EXPECT_EQ(taken->report.text,
              "Кривая характеристики 2 взята из таблицы: по этим точкам " +
                  std::string(verbForCount(reproduced, "совпадает ", "совпадают ")) +
                  std::to_string(reproduced) + " из 30 записей.");
    EXPECT_GT(reproduced, 0);
}

TEST(CalculatorCommands, TheWayOutWritesTheSettingsThenDecides)
{
    Session s;
    s.start();
    EXPECT_EQ(s.commands.exitProgram().table, ExitTable::Leave);
    EXPECT_EQ(test::readBytes(s.folder / "Data.dat"), settingsFileBytes(s.inputs.values()));
    s.commands.calculate('.');
    EXPECT_EQ(s.commands.exitProgram().table, ExitTable::Ask);
    s.commands.saveTable();
    EXPECT_EQ(s.commands.exitProgram().table, ExitTable::Leave);
    s.inputs.setState({Control::Check1, 0}, true);
    EXPECT_EQ(s.commands.exitProgram().table, ExitTable::Save);

    // The next run reads what this one left.
    Session next;
    test::writeBytes(next.folder / "Data.dat", test::readBytes(s.folder / "Data.dat"));
    next.start();
    test::expectSameFields(next.inputs.values(), s.inputs.values());

    // A settings file that cannot be read is told of at the start; one that
    // cannot be written, on the way out, with its name.
    Session unreadable;
    std::filesystem::create_directory(unreadable.folder / "Data.dat");
    unreadable.start();
    ASSERT_TRUE(unreadable.commands.settingsWarning());
    EXPECT_EQ(unreadable.commands.settingsWarning()->icon, Icon::Exclamation);
    InputsModel inputs;
    CalculatorCommands nowhere(inputs, {s.folder / "missing" / "Data.dat", s.folder / "t.asm", {}});
    nowhere.loadSettings();
    const auto plan = nowhere.exitProgram();
    ASSERT_EQ(plan.messages.size(), 1u);
    EXPECT_EQ(plan.messages[0].icon, Icon::Critical);
    EXPECT_NE(plan.messages[0].text.find("Data.dat"), std::string::npos);
    // ... and the user may stay rather than lose the inputs.
    ASSERT_TRUE(plan.leaveUnsaved);
    EXPECT_EQ(*plan.leaveUnsaved, (Message{text::kLeaveUnsaved, Icon::Question, Highlight::None}));
    EXPECT_FALSE(s.commands.exitProgram().leaveUnsaved);
}

// Inputs an exit could only leave in Data.dat.new are the newer ones: the
// window takes them back even when Data.dat cannot be read, igntable reads
// only the file it is given.
TEST(CalculatorCommands, TheWindowTakesBackTheInputsLeftBesideTheFile)
{
    InputsModel left;
    left.setText({Control::Text4, 0}, "33.3");
    for (const bool dataReadable : {true, false}) {
        SCOPED_TRACE(dataReadable ? "Data.dat readable" : "Data.dat a folder");
        Session window, batch;
        for (Session* s : {&window, &batch}) {
            if (dataReadable)
                test::writeBytes(s->folder / "Data.dat", settingsFileBytes(Inputs{}));
            else
                std::filesystem::create_directory(s->folder / "Data.dat");
            test::writeBytes(s->folder / "Data.dat.new", settingsFileBytes(left.values()));
        }
        window.commands.loadSettings(CalculatorCommands::SettingsRead::WindowStart);
        test::expectSameFields(window.inputs.values(), left.values());
        ASSERT_TRUE(window.commands.settingsWarning());
        EXPECT_NE(window.commands.settingsWarning()->text.find("Data.dat.new"), std::string::npos);
        batch.commands.loadSettings();
        EXPECT_NE(batch.inputs.values().text4[0], "33.3");
    }
}

// A signal, the session's end, a lost display or a destroyed window: the
// settings are written as at any exit, the table only where automatic saving
// writes it unasked, and nothing is asked; what failed comes back for a log.
TEST(CalculatorCommands, TheWayOutWithoutQuestions)
{
    const struct {
        bool automatic, calculated, tableWritten;
    } rows[] = {
        {false, false, false}, {false, true, false}, {true, false, true}, {true, true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.automatic << row.calculated);
        Session s;
        s.start();
        s.inputs.setText({Control::Text4, 0}, "40");
        s.inputs.setState({Control::Check1, 0}, row.automatic);
        if (row.calculated)
            s.commands.calculate('.');
        EXPECT_TRUE(s.commands.exitWithoutQuestions().empty());
        EXPECT_EQ(test::readBytes(s.folder / "Data.dat"), settingsFileBytes(s.inputs.values()));
        EXPECT_EQ(std::filesystem::exists(s.folder / "IgnTable.asm"), row.tableWritten);
    }
    test::TempFolder folder;
    InputsModel inputs;
    CalculatorCommands nowhere(inputs,
                               {folder / "missing" / "Data.dat", folder / "missing" / "t.asm", {}});
    nowhere.loadSettings();
    inputs.setState({Control::Check1, 0}, true);
    const std::vector<std::string> failed = nowhere.exitWithoutQuestions();
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_NE(failed[0].find("Data.dat"), std::string::npos);
    EXPECT_NE(failed[1].find("t.asm"), std::string::npos);
}

}  // namespace
}  // namespace ign
