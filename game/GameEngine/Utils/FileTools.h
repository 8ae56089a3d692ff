#pragma once
// File and folder helpers. Paths are UTF-8 texts; texts are written as UTF-8 unless an encoding is named.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace Engine {

class FileTools {
  public:
    static inline const std::string NewLine = "\r\n";

    static bool IsExistDirectory(const std::string& directoryPath);
    static bool IsExistFile(const std::string& filePath);
    // True also when the folder cannot be read (the error is logged).
    static bool IsEmptyDirectory(const std::string& directoryPath);

    // Full paths, sorted. A missing folder throws std::filesystem::filesystem_error.
    static std::vector<std::string> GetFileNames(const std::string& directoryPath);
    // `searchPattern` takes the wildcards "*" and "?".
    static std::vector<std::string> GetFileNames(const std::string& directoryPath,
                                                 const std::string& searchPattern, bool isSearchChild);
    static std::vector<std::string> GetDirectories(const std::string& directoryPath);
    static std::vector<std::string> GetDirectories(const std::string& directoryPath,
                                                   const std::string& searchPattern, bool isSearchChild);
    // False also when the folder cannot be searched (the error is logged).
    static bool Contains(const std::string& directoryPath, const std::string& searchPattern);
    static bool Contains(const std::string& directoryPath, const std::string& searchPattern,
                         bool isSearchChild);

    static void CreateDirectory(const std::string& directoryPath);
    // These two leave an existing file unchanged.
    static void CreateFile(const std::string& filePath);
    static void CreateFile(const std::string& filePath, const std::vector<uint8_t>& buffer);
    // Replaces the file's contents with `s` in the encoding `encode` ("UTF-8" or "ASCII").
    static bool CreateFile(const std::string& filePath, const std::string& s, const std::string& encode);

    static int GetLineCount(const std::string& filePath);
    static int32_t GetFileSize(const std::string& filePath);
    static double GetFileSizeByKB(const std::string& filePath);
    static double GetFileSizeByMB(const std::string& filePath);

    static void WriteText(const std::string& filePath, const std::string& content);
    static void AppendText(const std::string& filePath, const std::string& content);
    static void Copy(const std::string& sourceFilePath, const std::string& destFilePath);
    // Moves the file into an existing folder, replacing a file of the same name; otherwise nothing.
    // A missing source throws and leaves the folder as it was.
    static void Move(const std::string& sourceFilePath, const std::string& descDirectoryPath);

    static std::string GetFileName(const std::string& filePath);
    static std::string GetExtension(const std::string& filePath);
    // The file's name up to its first ".".
    static std::string GetFileNameNoExtension(const std::string& filePath);
    // The last component of the path.
    static std::string GetDiretoryName(const std::string& filePath);

    static void DeleteFile(const std::string& filePath);
    static void ClearFile(const std::string& filePath);
    static void ClearDirectory(const std::string& directoryPath);
    // Links inside (or the path itself, when a link) are removed, never followed.
    static void DeleteDirectory(const std::string& directoryPath);
    // Errors are logged and stop the copy.
    static void CopyDirectory(const std::string& from, const std::string& to);
    static void MoveFileOrDirectory(const std::string& from, const std::string& to);

    // Reads the rest of the stream; the stream is closed in every case.
    static std::vector<uint8_t> StreamToBytes(std::ifstream& stream);
    static std::vector<uint8_t> FileToBytes(const std::string& filePath);
    static std::string FileToString(const std::string& filePath);
    static std::string FileToString(const std::string& filePath, const std::string& encoding);

    // No bytes: deletes the file. Otherwise writes it. False (logged) when the file cannot be written.
    static bool Save(const std::string& path, const std::vector<uint8_t>& bytes);
};

}  // namespace Engine
