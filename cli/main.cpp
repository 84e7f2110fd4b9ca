// leontief-calc: the gross output calculation on a table from standard input.
#include <iostream>

#include "command_line.h"
#include "gross_output.h"
#include "table_input.h"

namespace {

constexpr int kSuccess = 0;
constexpr int kInputFailure = 1;
constexpr int kUsageFailure = 2;

int Run(const leontief::cli::CommandLine& options) {
    const leontief::cli::Table table = leontief::cli::ReadTable(std::cin);
    if (!options.sectors && table.RowCount() == 0) {
        std::cerr << "leontief-calc: the input holds no rows; give a table or --sectors N\n"
                  << leontief::cli::UsageLine();
        return kUsageFailure;
    }
    const int n = options.sectors ? *options.sectors : table.RowCount();
    const auto results = leontief::CalculateGrossOutput(
        n, [&table](int column, int row) { return table.Cell(column, row); },
        options.decimalSeparator);
    for (const std::string& text : results) {
        std::cout << text << '\n';
    }
    return kSuccess;
}

} // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    try {
        const leontief::cli::CommandLine options = leontief::cli::ParseCommandLine(argc, argv);
        if (options.help) {
            std::cout << leontief::cli::HelpText();
            return kSuccess;
        }
        return Run(options);
    } catch (const leontief::cli::UsageError& e) {
        std::cerr << "leontief-calc: " << e.what() << '\n' << leontief::cli::UsageLine();
        return kUsageFailure;
    } catch (const leontief::cli::InputTooLarge& e) {
        std::cerr << "leontief-calc: " << e.what() << '\n';
        return kUsageFailure;
    } catch (const leontief::ConsumptionInputError&) {
        std::cerr << "Ошибка при вводе потребления/производства\n";
        return kInputFailure;
    } catch (const leontief::FinalProductInputError&) {
        std::cerr << "Ошибка при вводе конечного продукта\n";
        return kInputFailure;
    } catch (const leontief::FloatingPointFailure& e) {
        std::cerr << e.what() << ".\n";
        return kInputFailure;
    }
}
