# What the installed files say about the package: the AppStream id, the home page, the release
# of the version in VERSION as NEWS.md records it. The Debian package itself is built from debian/
# with dpkg-buildpackage.
set(FERRYWISE_APP_ID io.github.ferrywise.ferrywise CACHE STRING "AppStream component id")
set(FERRYWISE_HOMEPAGE https://github.com/ferrywise/ferrywise CACHE STRING "Project home page")
set(FERRYWISE_SCREENSHOTS https://raw.githubusercontent.com/ferrywise/ferrywise/main/docs
    CACHE STRING "Public address of the docs/ folder, for the screenshots in the AppStream data")

# The release's section in NEWS.md: its heading gives the date, its list the notes.
file(READ ${PROJECT_SOURCE_DIR}/NEWS.md ferrywise_news)
string(REPLACE "." "\\." ferrywise_version_pattern "${PROJECT_VERSION}")
string(REGEX MATCH "\n## ${ferrywise_version_pattern} \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)\n"
       ferrywise_heading "${ferrywise_news}")
if(NOT ferrywise_heading)
    message(FATAL_ERROR "NEWS.md has no section \"## ${PROJECT_VERSION} (YYYY-MM-DD)\" for VERSION")
endif()
set(FERRYWISE_RELEASE_DATE ${CMAKE_MATCH_1})
string(FIND "${ferrywise_news}" "${ferrywise_heading}" ferrywise_start)
string(LENGTH "${ferrywise_heading}" ferrywise_length)
math(EXPR ferrywise_start "${ferrywise_start} + ${ferrywise_length}")
string(SUBSTRING "${ferrywise_news}" ${ferrywise_start} -1 ferrywise_notes)
string(FIND "${ferrywise_notes}" "\n## " ferrywise_end)
string(SUBSTRING "${ferrywise_notes}" 0 ${ferrywise_end} ferrywise_notes)

# The notes as AppStream markup: one list item per "- " line and the lines indented under it.
string(REPLACE "&" "&amp;" ferrywise_notes "${ferrywise_notes}")
string(REPLACE "<" "&lt;" ferrywise_notes "${ferrywise_notes}")
string(REPLACE ">" "&gt;" ferrywise_notes "${ferrywise_notes}")
string(REGEX REPLACE "\n +" " " ferrywise_notes "${ferrywise_notes}")
string(STRIP "${ferrywise_notes}" ferrywise_notes)
string(REGEX REPLACE "(^|\n)- ([^\n]*)" "\\1          <li>\\2</li>" FERRYWISE_RELEASE_NOTES
       "${ferrywise_notes}")
if(NOT FERRYWISE_RELEASE_NOTES MATCHES "<li>")
    message(FATAL_ERROR "NEWS.md: the section of ${PROJECT_VERSION} lists no notes (\"- \" lines)")
endif()

# The manual pages carry the release date, so they stay the same whenever they are built.
execute_process(COMMAND date -u -d "${FERRYWISE_RELEASE_DATE}" +%s
                OUTPUT_VARIABLE FERRYWISE_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
