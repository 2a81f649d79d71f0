// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/ContactFileImport.h"

#include "transfer/ContactBatches.h"

#include <atomic>
#include <thread>

namespace quillory {

namespace {

// Enough to keep the writer busy while the reader is briefly the slower one, few enough to
// keep the memory small.
constexpr size_t batchesWaiting = 4;

} // namespace

ContactFileImport::Outcome ContactFileImport::run(const QString& file, const Progress& progress)
{
    Outcome outcome;
    ContactBatches batches(batchesWaiting);
    std::exception_ptr readFailure;
    std::atomic<int> total = 0;
    std::thread reader([&] {
        int handed = 0;
        try {
            outcome.read = ContactFileReader::read(file, &outcome.kind,
                                                   [&](std::vector<ImportedContact>&& batch) {
                                                       handed += int(batch.size());
                                                       batches.put(std::move(batch));
                                                   });
            total = handed;
            batches.close();
        } catch (...) {
            readFailure = std::current_exception();
            batches.close(readFailure);
        }
    });
    std::exception_ptr writeFailure;
    try {
        std::vector<ImportedContact> batch;
        outcome.counts = ContactImport(bookPath_, replace_)
                             .write(
                                 [&] {
                                     return batches.take(batch)
                                                ? std::span<const ImportedContact>(batch)
                                                : std::span<const ImportedContact>();
                                 },
                                 [&](int done) {
                                     if (progress)
                                         progress(done, total);
                                 });
    } catch (...) {
        writeFailure = std::current_exception();
        // The reader reads on to its end, dropping what it reads: a fault in the file further
        // on is the one to report.
        batches.abandon();
    }
    reader.join();
    if (readFailure)
        std::rethrow_exception(readFailure);
    if (writeFailure)
        std::rethrow_exception(writeFailure);
    return outcome;
}

} // namespace quillory
