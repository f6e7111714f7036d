# SPDX-License-Identifier: MIT
# The pasteboard service: the clipboard through Qt (X11), or through the compositor's
# data-control protocol on a Wayland desktop. The protocols' client code is generated from the
# XML kept in protocols/ (Debian 12 ships neither file).
find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)

set(wayland_protocol_dir ${CMAKE_CURRENT_BINARY_DIR}/protocols)
file(MAKE_DIRECTORY ${wayland_protocol_dir})
set(wayland_protocol_code)
foreach(protocol ext-data-control-v1 wlr-data-control-unstable-v1)
    set(xml ${CMAKE_CURRENT_SOURCE_DIR}/protocols/${protocol}.xml)
    add_custom_command(
        OUTPUT ${wayland_protocol_dir}/${protocol}-client.h ${wayland_protocol_dir}/${protocol}.c
        COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${wayland_protocol_dir}/${protocol}-client.h
        COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${wayland_protocol_dir}/${protocol}.c
        DEPENDS ${xml}
        COMMENT "Generating the Wayland client code of ${protocol}")
    list(APPEND wayland_protocol_code
        ${wayland_protocol_dir}/${protocol}-client.h ${wayland_protocol_dir}/${protocol}.c)
    # The tables are plain C compiled as C++, not ours to warn about; their header gives them C
    # linkage (a const C++ object not declared extern would stay inside its file).
    set_source_files_properties(${wayland_protocol_dir}/${protocol}.c PROPERTIES LANGUAGE CXX
        COMPILE_OPTIONS "-w;-include;${wayland_protocol_dir}/${protocol}-client.h")
endforeach()

list(APPEND linux_sources
    ClipboardChoice.cpp
    ClipboardChoice.h
    ClipboardItem.cpp
    ClipboardItem.h
    ClipboardLog.cpp
    ClipboardLog.h
    ClipboardPasteboard.cpp
    ClipboardPasteboard.h
    ClipboardSelection.h
    DataControlClipboard.cpp
    DataControlClipboard.h
    DataControlProtocol.h
    PipeWriter.cpp
    PipeWriter.h
    QtClipboardSelection.cpp
    QtClipboardSelection.h
    WaylandConnection.cpp
    WaylandConnection.h
    ${wayland_protocol_code}
)
