# KORVANE_SANITIZE selects an instrumented build: "address" (address and
# undefined behaviour) or "thread". Empty builds without instrumentation.
set(KORVANE_SANITIZE "" CACHE STRING "address, thread or empty")
if(KORVANE_SANITIZE STREQUAL "address")
    set(_san_flags -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    set(KORVANE_SANITIZER_ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp")
elseif(KORVANE_SANITIZE STREQUAL "thread")
    set(_san_flags -fsanitize=thread -fno-omit-frame-pointer)
    # The longest access history keeps the stacks of earlier accesses, which the
    # suppressions need to see that a report's earlier access lies inside Qt.
    set(KORVANE_SANITIZER_ENVIRONMENT
        "TSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/tsan.supp:history_size=7")
elseif(NOT KORVANE_SANITIZE STREQUAL "")
    message(FATAL_ERROR "KORVANE_SANITIZE must be address, thread or empty, not '${KORVANE_SANITIZE}'")
endif()
if(_san_flags)
    add_compile_options(${_san_flags})
    add_link_options(${_san_flags})
endif()
