/*
 * Builds the undo step that a many-field command leaves behind: its coefficient and point texts
 * before and after, the name the menu shows and the way the main graph is redrawn, plus the undo
 * and redo menu texts for that name.
 */
#include "model/field_steps.h"

#include "model/presets.h"

namespace ign {
namespace {

std::string menuText(const char* verb, const std::string& stepName)
{
    // An empty name gives the bare verb; "Сброс" gives "Отменить: Сброс".
    return stepName.empty() ? verb : std::string(verb) + ": " + stepName;
}

}  // namespace

CurveTexts curveTexts(const Inputs& in)
{
    // Only the coefficient and point texts are taken, so a step never restores any other field.
    return {in.text4, in.text6};
}

void applyCurveTexts(const CurveTexts& texts, Inputs& in)
{
    in.text4 = texts.text4;
    in.text6 = texts.text6;
}

std::optional<FieldStep> fieldStep(FieldCommand command, const Inputs& before, const Inputs& after,
                                   const EnginePreset* preset)
{
    FieldStep step{{}, MainGraphRedraw::None, curveTexts(before), curveTexts(after)};
    // Only these texts are compared, so a command that left them unchanged, such as a second
    // Сброс, adds no step.
    if (step.before == step.after)
        return std::nullopt;
    switch (command) {
    case FieldCommand::Reset:
        step.name = "Сброс";
        step.redraw = MainGraphRedraw::GridOnly;
        break;
    case FieldCommand::EnginePreset:
        // With no preset given, the name is empty and the menu shows the bare verb.
        step.name = preset ? preset->caption : "";
        step.redraw = MainGraphRedraw::SelectedMethod;
        break;
    case FieldCommand::MapLoad:
        // Loading a map leaves the graph as it was until the next redraw.
        step.name = "Открытие графика";
        step.redraw = MainGraphRedraw::None;
        break;
    case FieldCommand::EditorApply:
        step.name = "Редактор точек";
        step.redraw = MainGraphRedraw::ByPoints;
        break;
    case FieldCommand::TableCurve:
        // Like a preset it fills fields and leaves the method as it is.
        step.name = "Взять кривую из таблицы";
        step.redraw = MainGraphRedraw::SelectedMethod;
        break;
    }
    return step;
}

std::string undoMenuText(const std::string& stepName)
{
    return menuText("Отменить", stepName);
}

std::string redoMenuText(const std::string& stepName)
{
    return menuText("Повторить", stepName);
}

}  // namespace ign
