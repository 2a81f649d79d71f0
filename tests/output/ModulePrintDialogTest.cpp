// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/ModulePrintDialog.h"

#include "support/BuildFolders.h"
#include "support/FakeMessageBoxes.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quillory;

namespace {

// Printing comes from its module at the first print: the module's dialog asks for the printer,
// and its documents print on it.
TEST(ModulePrintDialogTest, PrintsThroughTheModule)
{
    test::FakeMessageBoxes messages;
    ModulePrintDialog dialog(test::programFile(QStringLiteral("modules/libquillory_print.so")),
                             messages);
    // The user cancels the module's print dialog.
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [] {
        if (auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            shown->reject();
    });
    cancel.start(10);
    EXPECT_FALSE(dialog.choose(nullptr, QStringLiteral("Print")));
    cancel.stop();
    EXPECT_EQ(dialog.copies(), 1);
    EXPECT_TRUE(messages.shown.isEmpty());

    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("list.pdf")));
    const auto document = dialog.startDocument(printer);
    ASSERT_NE(document, nullptr);
    document->print(QStringLiteral("Ada Lovelace"));
    EXPECT_TRUE(document->endDocument());
    QFile pdf(printer.outputFileName());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

// A module that is missing or is no module ends the print with a message naming it and why.
TEST(ModulePrintDialogTest, AModuleThatCannotBeLoadedIsSaid)
{
    QTemporaryDir scratch;
    const QString notAModule = scratch.filePath(QStringLiteral("libquillory_print.so"));
    {
        QFile file(notAModule);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a module\n");
    }
    for (const QString& module : {scratch.filePath(QStringLiteral("missing.so")), notAModule}) {
        SCOPED_TRACE(module.toStdString());
        test::FakeMessageBoxes messages;
        ModulePrintDialog dialog(module, messages);
        EXPECT_FALSE(dialog.choose(nullptr, QStringLiteral("Print")));
        EXPECT_EQ(dialog.copies(), 1);
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_TRUE(messages.shown[0].text.startsWith(
            QStringLiteral(
                "Printing is not available: its module could not be loaded.\n\nFile: %1\n"
                "Reason: ")
                .arg(module)))
            << messages.shown[0].text.toStdString();
        EXPECT_EQ(messages.shown[0].title, "Quillory");
        EXPECT_EQ(messages.shown[0].style, MessageBoxes::warning);
    }
}

} // namespace
