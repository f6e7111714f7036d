# Other services: list(APPEND linux_sources ...)
