#pragma once
// The one error kind of JSON reading and writing. Its message is a single log line that names the
// member at fault, e.g. "CarData[3].Position.x: expected number, found string".
#include <stdexcept>
#include <string>

namespace engine {

class JsonError : public std::runtime_error {
public:
    // path: member path inside the document, empty when the fault is the document itself.
    JsonError(std::string path, std::string problem);

    const std::string& Path() const { return path_; }
    const std::string& Problem() const { return problem_; }

private:
    std::string path_;
    std::string problem_;
};

}  // namespace engine
