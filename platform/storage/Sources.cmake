# The compound-file sources, as absolute paths.
set(VELLINO_STORAGE_SOURCES)
foreach(source
    AtomicFileWrite.cpp
    CfbName.cpp
    CfbReader.cpp
    CfbWriter.cpp
    CompoundFile.cpp
    FileLock.cpp
    FileOperations.cpp
    FileSource.cpp
    OwnedFolder.cpp
    Storage.cpp
    Stream.cpp
    StructuredStorage.cpp)
  list(APPEND VELLINO_STORAGE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${source})
endforeach()
