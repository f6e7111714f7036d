# Banner sources: the accessibility service, from the session bus or from AT-SPI.
list(APPEND linux_sources
    AtspiSource.cpp
    AtspiSource.h
    BannerBus.cpp
    BannerBus.h
    BannerLog.cpp
    BannerLog.h
    BannerSenders.cpp
    BannerSenders.h
    BannerSourceFactory.cpp
    BannerSourceFactory.h
    BannerText.cpp
    BannerText.h
    BannerStore.cpp
    BannerStore.h
    BusMonitorMessages.cpp
    BusMonitorMessages.h
    BusMonitorSource.cpp
    BusMonitorSource.h
    GLibAllocator.cpp
    GLibAllocator.h
    GLibPtr.h
)
