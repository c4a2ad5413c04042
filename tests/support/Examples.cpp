/*
 * Gives tests their task sheets, either read through ReadTaskFile from the folder in
 * FERRYWISE_EXAMPLES_DIR or filled cell by cell in memory.
 */
#include "support/Examples.h"

#include "solver/CodePage.h"
#include "solver/TaskFile.h"

std::string ExamplesFolder() { return FERRYWISE_EXAMPLES_DIR; }

std::string ExamplePath(std::string_view file) {
    return ExamplesFolder() + "/" + std::string(file);
}

TTaskSheet ExampleSheet(std::string_view file) {
    TTaskSheet sheet;
    ReadTaskFile(ExamplePath(file), sheet);
    return sheet;
}

TTaskSheet WolfGoatCabbageSheet() {
    const std::string wolf = Cp1251("Волк");
    const std::string goat = Cp1251("Коза");
    const std::string cabbage = Cp1251("Капуста");
    TTaskSheet sheet;
    sheet.Characters = {{wolf, ""}, {goat, ""}, {cabbage, ""}};
    sheet.Boat = {{BoatmanSeat(), "", ""}, {BoatmanSeat(), "*", ""}};
    // The empty fourth cell leaves the boat as neutralizer, so a pair may stay together where the
    // boat is.
    sheet.Rules = {{wolf, "x", goat, ""}, {goat, "x", cabbage, ""}};
    return sheet;
}
