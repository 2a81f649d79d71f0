#pragma once

#include <stdexcept>
#include <string>

namespace quillory {

// Any failure of the contact database: a file that will not open, a query the engine refuses,
// a move with no current row, a value the table will not take.
class DbError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace quillory
