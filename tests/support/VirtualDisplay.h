#pragma once
// An X server of the test's own (Xvfb), for programs that need a real
// display: started by the constructor, which returns once the server
// listens, and ended with the object.

#include <string>
#include <sys/types.h>

namespace velmora::test {

class VirtualDisplay {
public:
    // `screen` as Xvfb takes it: WIDTHxHEIGHTxDEPTH.
    explicit VirtualDisplay(const std::string& screen = "1280x1024x24");
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // The display's name, ":N", for DISPLAY.
    [[nodiscard]] const std::string& name() const { return name_; }

private:
    pid_t process_ = -1;
    std::string name_;
};

}  // namespace velmora::test
