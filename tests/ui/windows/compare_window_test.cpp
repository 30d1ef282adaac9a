#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/calculate.h"
#include "model/table_compare.h"
#include "output/comparison_csv.h"
#include "output/table_source.h"
#include "storage/table_image.h"
#include "support/window_fixture.h"
#include "ui/graphs/plot_widget.h"
#include "ui/windows/accuracy_window.h"

namespace ign::ui::test {
namespace {

class CompareWindowTest : public WindowTest {
protected:
    // The table source of a controller flashed with `in`.
    void writeFlashed(const char* name, const Inputs& in) const
    {
        CalcState state;
        startUp(state, in);
        ASSERT_FALSE(calculate(state, in, '.').refused);
        writeFile(name, tableSourceBytes(state, in));
    }
    static Inputs advancedTwoDegrees()
    {
        Inputs in = initialInputs();
        in.text1[kInitialAdvanceField] = "20";
        return in;
    }
    // "Файл" -> "Сравнить с таблицей из файла...", the file chosen.
    AccuracyWindow* compareWith(const char* name)
    {
        dialogs.answers = {folder.filePath(QLatin1String(name))};
        action("compare_table")->trigger();
        return AccuracyWindow::instance();
    }
    static QLabel* label(AccuracyWindow* w, const char* name)
    {
        return w->findChild<QLabel*>(QLatin1String(name));
    }
    static QListWidget* differences(AccuracyWindow* w)
    {
        return w->findChild<QListWidget*>(QStringLiteral("differences"));
    }
    static QPushButton* windowButton(AccuracyWindow* w, const char* name)
    {
        return w->findChild<QPushButton*>(QLatin1String(name));
    }
    static PlotWidget* chart(AccuracyWindow* w, const char* name)
    {
        return w->findChild<PlotWidget*>(QLatin1String(name));
    }
    // The file's table under the window's last calculation, as the core
    // compares it.
    TableComparison expectedComparison(const char* name) const
    {
        const TableReadResult read = readTableFile(path(name));
        EXPECT_TRUE(read) << read.reason;
        const CalcState& state = window->calcState();
        return compareTables(calculatedTable(state), *read.table, firingInputs(state));
    }
};

// What a user reads after comparing the default inputs with the table of a
// controller flashed with the initial advance 2 degrees higher.
TEST_F(CompareWindowTest, ShowsWhatDiffersFromATableTwoDegreesEarlier)
{
    start();
    const QList<QAction*> menu = find<QMenu>(QStringLiteral("file"))->actions();
    const qsizetype at = menu.indexOf(action("compare_table"));
    ASSERT_EQ(at, menu.indexOf(action("open_table")) + 1);
    EXPECT_EQ(action("compare_table")->text(), QStringLiteral("Сравнить с таблицей из файла..."));

    ASSERT_NO_FATAL_FAILURE(writeFlashed("flashed.asm", advancedTwoDegrees()));
    click(button("Command1"));
    AccuracyWindow* w = compareWith("flashed.asm");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_FALSE(dialogs.asked[0].save);
    EXPECT_EQ(dialogs.asked[0].request.filter, kControllerTableFilter);
    EXPECT_TRUE(kControllerTableFilter.contains(QStringLiteral("*.hex")));
    EXPECT_TRUE(kControllerTableFilter.contains(QStringLiteral("*.asm")));
    EXPECT_TRUE(boxes.asked.empty());

    EXPECT_TRUE(w->comparing());
    EXPECT_TRUE(label(w, "comparedFile")
                    ->text()
                    .startsWith(QStringLiteral("Сравнение с таблицей из файла ")));
    EXPECT_TRUE(label(w, "comparedFile")->text().endsWith(QStringLiteral("flashed.asm")));
    EXPECT_EQ(label(w, "comparisonSummary")->text(),
              QStringLiteral("Отличаются 60 из 60 записей; наибольшая разница 2.74° при 14259 "
                             "об/мин (характеристика 2, запись 2)"));
    EXPECT_FALSE(label(w, "summary1")->isVisible());
    EXPECT_FALSE(label(w, "noTable")->isVisible());
    QListWidget* list = differences(w);
    ASSERT_EQ(list->count(), 60);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->item(0)->text(),
              QStringLiteral("Характеристика 1, запись 2, 14648 об/мин: в расчёте k 87, b 19, "
                             "в файле k 89, b 18; разница -2.66°"));
    EXPECT_TRUE(list->item(59)->text().startsWith(QStringLiteral("Характеристика 2, запись 31, ")));
    for (const char* name : {"resetZoom", "savePicture", "saveData", "takeCurve"})
        EXPECT_TRUE(windowButton(w, name)->isEnabled()) << name;

    // Below, the difference of the two, about 2 degrees less everywhere: its
    // curve runs at -2, not at the zero line.
    PlotWidget* bottom = chart(w, "deviationChart");
    const QImage picture = bottom->grab().toImage();
    const TableComparison c = expectedComparison("flashed.asm");
    const ComparedPeriod& mid = c.periods[c.periods.size() / 2];
    const auto near = [&](double value) {
        const QPoint p = bottom->toPixel({mid.rpm, value}).toPoint();
        for (int dy = -3; dy <= 3; ++dy) {
            // Red or blue: the two characteristics differ alike and overlap.
            const QColor colour = picture.pixelColor(p + QPoint(0, dy));
            if (std::max({colour.red(), colour.green(), colour.blue()}) -
                    std::min({colour.red(), colour.green(), colour.blue()}) >
                150)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(near(mid.difference(0)));
    EXPECT_NEAR(mid.difference(0), -2, 1);
    EXPECT_FALSE(near(0));

    // Under the pointer, the two tables' advances there.
    const QPointF pointer = bottom->toPixel({mid.rpm, mid.difference(0)});
    QMouseEvent move(QEvent::MouseMove, pointer, bottom->mapToGlobal(pointer), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bottom, &move);
    const QString reading = label(w, "reading")->text();
    EXPECT_TRUE(reading.contains(QStringLiteral(" об/мин, характеристика ")))
        << reading.toStdString();
    EXPECT_TRUE(reading.contains(QStringLiteral(", в файле "))) << reading.toStdString();
}

// The file holding the calculated table itself: nothing to list.
TEST_F(CompareWindowTest, TheCalculatedTableItselfMatches)
{
    start();
    click(button("Command1"));
    click(button("Command2"));  // writes IgnTable.asm
    AccuracyWindow* w = compareWith("IgnTable.asm");
    EXPECT_EQ(label(w, "comparisonSummary")->text(),
              QStringLiteral("Таблица из файла совпадает с рассчитанной"));
    EXPECT_EQ(differences(w)->count(), 0);
    EXPECT_FALSE(differences(w)->isVisible());
}

// A refused file is told with its cause and line, and the window keeps what
// it compared; without a window, none opens.
TEST_F(CompareWindowTest, ARefusedFileChangesNothing)
{
    start();
    writeFile("broken.hex", ":0100000000FE\n");
    click(button("Command1"));
    EXPECT_EQ(compareWith("broken.hex"), nullptr);
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked[0].icon, Icon::Critical);
    const QString refusal = QStringLiteral("Не удалось прочитать таблицу из файла ");
    EXPECT_TRUE(boxes.asked[0].text.startsWith(refusal)) << boxes.asked[0].text.toStdString();
    EXPECT_TRUE(boxes.asked[0].text.contains(QStringLiteral("broken.hex: строка 1: ")))
        << boxes.asked[0].text.toStdString();

    ASSERT_NO_FATAL_FAILURE(writeFlashed("flashed.asm", advancedTwoDegrees()));
    AccuracyWindow* w = compareWith("flashed.asm");
    ASSERT_NE(w, nullptr);
    const QString file = label(w, "comparedFile")->text();
    const QString summary = label(w, "comparisonSummary")->text();
    for (const char* refused : {"broken.hex", "missing.asm"}) {
        EXPECT_EQ(compareWith(refused), w);
        EXPECT_TRUE(boxes.asked.back().text.startsWith(refusal)) << refused;
        EXPECT_EQ(label(w, "comparedFile")->text(), file) << refused;
        EXPECT_EQ(label(w, "comparisonSummary")->text(), summary) << refused;
        EXPECT_EQ(differences(w)->count(), 60) << refused;
    }
    // The next dialog offers the file still held.
    EXPECT_TRUE(dialogs.asked.back().request.fileName.endsWith(QStringLiteral("flashed.asm")));
    EXPECT_EQ(boxes.asked.size(), 3u);
}

// Compared before any calculation, the window waits for one and the file's
// curve can already be taken; then it follows every Calculate, until
// "Точность таблицы..." shows the calculation alone again, as it always did.
TEST_F(CompareWindowTest, FollowsEveryCalculateUntilAccuracyIsAskedFor)
{
    start();
    ASSERT_NO_FATAL_FAILURE(writeFlashed("flashed.asm", advancedTwoDegrees()));
    AccuracyWindow* w = compareWith("flashed.asm");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(label(w, "noTable")->isVisible());
    EXPECT_EQ(label(w, "noTable")->text(),
              QStringLiteral("Нет рассчитанной таблицы: нажмите «Рассчитать»."));
    EXPECT_TRUE(label(w, "comparedFile")->isVisible());
    EXPECT_FALSE(chart(w, "advanceChart")->isVisible());
    EXPECT_TRUE(windowButton(w, "takeCurve")->isEnabled());
    EXPECT_FALSE(windowButton(w, "saveData")->isEnabled());

    click(button("Command1"));
    const QString first = label(w, "comparisonSummary")->text();
    EXPECT_TRUE(first.startsWith(QStringLiteral("Отличаются 60 из 60 записей")))
        << first.toStdString();
    EXPECT_TRUE(chart(w, "advanceChart")->isVisible());

    // A coefficient of characteristic 1 changed: its entries differ otherwise.
    retype(field("Text4", 0), QStringLiteral("46"));
    click(button("Command1"));
    const QString second = label(w, "comparisonSummary")->text();
    EXPECT_NE(second, first);
    EXPECT_EQ(second.toStdString(), comparisonSummary(expectedComparison("flashed.asm"), '.'));

    // Back to the accuracy of the calculation alone, which a calculation
    // does not turn into a comparison again.
    action("accuracy")->trigger();
    EXPECT_FALSE(w->comparing());
    EXPECT_TRUE(label(w, "summary1")->isVisible());
    for (const char* name : {"comparedFile", "comparisonSummary"})
        EXPECT_FALSE(label(w, name)->isVisible()) << name;
    EXPECT_FALSE(differences(w)->isVisible());
    EXPECT_FALSE(windowButton(w, "takeCurve")->isVisible());
    click(button("Command1"));
    EXPECT_FALSE(w->comparing());
    // As the window shows it once its layout has followed.
    QApplication::processEvents();
    const QImage returned = w->grab().toImage();
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(AccuracyWindow::instance(), nullptr);
    action("accuracy")->trigger();
    AccuracyWindow* plain = AccuracyWindow::instance();
    ASSERT_NE(plain, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(plain->grab().toImage(), returned);
}

// "Взять кривую из таблицы" fills the selected characteristic's points,
// one step back restores them all, and the method stays as it was.
TEST_F(CompareWindowTest, TakesTheCurveIntoTheSelectedCharacteristic)
{
    start();
    ASSERT_NO_FATAL_FAILURE(writeFlashed("flashed.asm", advancedTwoDegrees()));
    click(button("Command1"));
    AccuracyWindow* w = compareWith("flashed.asm");
    const Inputs before = shownInputs();
    click(windowButton(w, "takeCurve"));
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked[0].icon, Icon::Information);
    const QString report = boxes.asked[0].text;
    EXPECT_TRUE(report.startsWith(
        QStringLiteral("Кривая характеристики 1 взята из таблицы: по этим точкам совпада")))
        << report.toStdString();
    EXPECT_TRUE(report.endsWith(QStringLiteral(" из 30 записей."))) << report.toStdString();

    const Inputs after = shownInputs();
    EXPECT_TRUE(after.option1[0]);  // still by coefficients
    EXPECT_EQ(after.text4, before.text4);
    int changed = 0;
    for (int j = 0; j <= kTopPoint; ++j) {
        const auto own = static_cast<std::size_t>(pointField(0, j));
        const auto other = static_cast<std::size_t>(pointField(1, j));
        changed += after.text6[own] != before.text6[own];
        EXPECT_EQ(after.text6[other], before.text6[other]) << j;
    }
    EXPECT_GE(changed, 10);
    EXPECT_EQ(action("undo")->text(), QStringLiteral("Отменить: Взять кривую из таблицы"));
    action("undo")->trigger();
    EXPECT_EQ(shownInputs(), before);
}

// "Сохранить данные..." writes the comparison, not the accuracy.
TEST_F(CompareWindowTest, SavesTheComparisonAsCsv)
{
    start();
    ASSERT_NO_FATAL_FAILURE(writeFlashed("flashed.asm", advancedTwoDegrees()));
    click(button("Command1"));
    AccuracyWindow* w = compareWith("flashed.asm");
    dialogs.answers = {folder.filePath(QStringLiteral("c.csv"))};
    click(windowButton(w, "saveData"));
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_TRUE(dialogs.asked[1].save);
    EXPECT_EQ(dialogs.asked[1].request.fileName, QStringLiteral("Сравнение таблиц.csv"));
    const std::string csv = readFile("c.csv");
    EXPECT_TRUE(csv.starts_with(std::string(kComparisonCsvHeader) + "\n"));
    EXPECT_EQ(csv, comparisonCsv(expectedComparison("flashed.asm")));
}

}  // namespace
}  // namespace ign::ui::test
