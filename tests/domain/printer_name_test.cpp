/*
 * Checks which stored printer names stand for no printer and which name is passed on for PDF
 * printing.
 */
#include <gtest/gtest.h>

#include "domain/printer_name.h"

TEST(PrinterName, NoPrinterNames) {
    struct Case {
        const char* name;
        bool none;
    };
    // Case and spaces count: ninguna and "None " are taken as names of real printers.
    const Case cases[] = {
        {"", true},          {"Ninguna", true},  {"None", true},   {"Sunmi", false},
        {"EPSON_TM", false}, {"ninguna", false}, {"None ", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isNoPrinter(QString::fromUtf8(c.name)), c.none) << c.name;
}

TEST(PrinterName, TheNameHandedToPdfPrinting) {
    struct Case {
        const char* stored;
        const char* handed;
    };
    // Sunmi counts as a printer above, yet it is handed on as an empty name, just like Ninguna.
    // Only the exact spelling is replaced; sunmi and "Sunmi " pass through unchanged.
    const Case cases[] = {
        {"", ""},           {"Ninguna", ""},      {"None", ""},           {"Sunmi", ""},
        {"sunmi", "sunmi"}, {"Sunmi ", "Sunmi "}, {"ninguna", "ninguna"}, {"EPSON TM-T20", "EPSON TM-T20"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pdfPrinterName(QString::fromUtf8(c.stored)), QString::fromUtf8(c.handed)) << c.stored;
}
