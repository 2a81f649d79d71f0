// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Contact books for the benchmarks: the same size always gives the same contacts, and a book is
// kept in the temp folder once made, so later runs start at once.
class BookGenerator final
{
public:
    explicit BookGenerator(int contacts) : contacts_(contacts) {}

    // The book's file, made when it is not there yet. Throws quillory::DbError.
    QString path() const;
    // The names of count contacts spread evenly over the book.
    QStringList sampleNames(int count) const;

private:
    int contacts_;
};
