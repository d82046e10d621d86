// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace velorix {

// A document that cannot be read back. path() names the offending key, with its place in
// the document ("database[3].timestampMs"); empty when the document itself is wrong.
// Apart from the JSON codec so that those who only catch it need not see the JSON library.
class SnapshotError : public std::runtime_error {
public:
    SnapshotError(std::string path, const std::string &problem);
    const std::string &path() const { return m_path; }
    const std::string &problem() const { return m_problem; }
    // The same error one level deeper: prefix is the key or "[i]" that holds the bad value.
    SnapshotError within(const std::string &prefix) const;

private:
    std::string m_path;
    std::string m_problem;
};

} // namespace velorix
