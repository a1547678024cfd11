#include "gldf/zipcontainer.h"

#include <zip.h>

#include <memory>

namespace brisel {

namespace {

struct ErrorText {
    zip_error_t error;
    ErrorText() { zip_error_init(&error); }
    ~ErrorText() { zip_error_fini(&error); }
    std::string Text() { return zip_error_strerror(&error); }
};

struct ArchiveCloser {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
struct SourceCloser {
    void operator()(zip_source_t *source) const { zip_source_free(source); }
};
struct FileCloser {
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

// The whole content of a source written by a closed archive.
bool SourceBytes(zip_source_t *source, std::string &bytes, std::string &error)
{
    if (zip_source_open(source) < 0) {
        error = zip_error_strerror(zip_source_error(source));
        return false;
    }
    bytes.clear();
    char buffer[65536];
    zip_int64_t got = 0;
    while ((got = zip_source_read(source, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, size_t(got));
    zip_source_close(source);
    if (got < 0) {
        error = zip_error_strerror(zip_source_error(source));
        return false;
    }
    return true;
}

}  // namespace

bool WriteZip(const std::vector<ZipEntry> &entries, std::string &zip, std::string &error)
{
    ErrorText status;
    std::unique_ptr<zip_source_t, SourceCloser> target(zip_source_buffer_create(nullptr, 0, 0, &status.error));
    if (!target) {
        error = status.Text();
        return false;
    }
    zip_t *archive = zip_open_from_source(target.get(), ZIP_TRUNCATE, &status.error);
    if (!archive) {
        error = status.Text();
        return false;
    }
    zip_source_keep(target.get());  // the archive frees its source when it closes
    for (const ZipEntry &entry : entries) {
        zip_source_t *data = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        const zip_int64_t index = data ? zip_file_add(archive, entry.name.c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (data)
                zip_source_free(data);
            error = entry.name + ": " + zip_strerror(archive);
            zip_discard(archive);
            return false;
        }
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
    }
    if (zip_close(archive) < 0) {
        error = zip_strerror(archive);
        zip_discard(archive);
        return false;
    }
    return SourceBytes(target.get(), zip, error);
}

bool ReadZip(std::string_view zip, std::vector<ZipEntry> &entries, std::string &error, const ZipLimits &limits)
{
    entries.clear();
    ErrorText status;
    zip_source_t *source = zip_source_buffer_create(zip.data(), zip.size(), 0, &status.error);
    if (!source) {
        error = status.Text();
        return false;
    }
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &status.error));
    if (!archive) {
        zip_source_free(source);
        error = "not a zip archive (" + status.Text() + ")";
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || uint64_t(count) > limits.entries) {
        error = std::to_string(count) + " entries, more than the " + std::to_string(limits.entries) + " a container may hold";
        return false;
    }
    // The sizes the headers state are checked before anything is unpacked.
    uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS, &stat) < 0
            || !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE)) {
            error = std::string("entry ") + std::to_string(i) + ": " + zip_strerror(archive.get());
            return false;
        }
        if (stat.size > limits.entryBytes) {
            error = std::string(stat.name) + ": unpacks to " + std::to_string(stat.size) + " bytes, more than "
                    + std::to_string(limits.entryBytes);
            return false;
        }
        total += stat.size;
        if (total > limits.totalBytes) {
            error = "the entries unpack to more than " + std::to_string(limits.totalBytes) + " bytes";
            return false;
        }
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_index(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS, &stat);
        const std::string name = stat.name;
        if (!name.empty() && name.back() == '/' && stat.size == 0)
            continue;
        std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive.get(), zip_uint64_t(i), 0));
        if (!file) {
            error = name + ": " + zip_strerror(archive.get());
            return false;
        }
        ZipEntry entry{name, std::string(size_t(stat.size), '\0')};
        const zip_int64_t got = zip_fread(file.get(), entry.bytes.data(), stat.size);
        char extra = 0;
        // One byte more than stated would be a lie of the header; the CRC is checked at its end.
        if (got != zip_int64_t(stat.size) || zip_fread(file.get(), &extra, 1) != 0) {
            error = name + ": cannot be unpacked (" + zip_file_strerror(file.get()) + ")";
            return false;
        }
        entries.push_back(std::move(entry));
    }
    return true;
}

}  // namespace brisel
