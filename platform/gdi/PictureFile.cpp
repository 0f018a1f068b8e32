// Picture files are opened without blocking and checked again once open, so a path that turns
// into a FIFO between the check and the open still never waits for a writer.
#include "gdi/PictureFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vmx::gdi {

PictureFileStatus ReadPictureFile(const CString& path, std::size_t maxBytes, std::string& bytes)
{
    bytes.clear();
    const std::string name = path.ToUtf8();
    struct stat st {};
    if (name.empty() || ::stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return PictureFileStatus::NotAFile;
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return PictureFileStatus::NotAFile;
    PictureFileStatus status = PictureFileStatus::Read;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        status = PictureFileStatus::NotAFile;
    } else if (std::size_t(st.st_size) > maxBytes) {
        status = PictureFileStatus::TooLarge;
    } else {
        bytes.resize(std::size_t(st.st_size));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += std::size_t(n);
        }
        if (done != bytes.size())
            status = PictureFileStatus::NotAFile; // the file shrank or could not be read
    }
    ::close(fd);
    if (status != PictureFileStatus::Read)
        bytes.clear();
    return status;
}

} // namespace vmx::gdi
