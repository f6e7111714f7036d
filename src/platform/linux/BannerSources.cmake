# Banner sources: list(APPEND linux_sources ...)
