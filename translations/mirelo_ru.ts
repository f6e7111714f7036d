<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>Mirelo</name>
    <message>
        <source>Mirelo runs without a tray icon</source>
        <translation>Mirelo работает без значка в системном лотке</translation>
    </message>
    <message>
        <source>Open Mirelo from your applications to see the recent codes. This desktop shows no tray icons; Mirelo keeps copying verification codes.</source>
        <translation>Откройте Mirelo из списка приложений, чтобы увидеть последние коды. Эта рабочая среда не показывает значки в системном лотке; Mirelo продолжает копировать коды подтверждения.</translation>
    </message>
    <message>
        <source>Verification code copied</source>
        <translation>Код подтверждения скопирован</translation>
    </message>
    <message>
        <source>Paste it where you need it.</source>
        <translation>Вставьте его туда, где он нужен.</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>Уведомление</translation>
    </message>
    <message>
        <source>Allow Mirelo to read notification banners?</source>
        <translation>Разрешить Mirelo читать всплывающие уведомления?</translation>
    </message>
    <message>
        <source>Mirelo requires Accessibility permission to read notification banners and copy verification codes to your clipboard.</source>
        <translation>Mirelo требуется разрешение специальных возможностей, чтобы читать всплывающие уведомления и копировать коды подтверждения в буфер обмена.</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>Открыть системные настройки</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>Не сейчас</translation>
    </message>
    <message>
        <source>Launch Mirelo on restart?</source>
        <translation>Запускать Mirelo при перезапуске?</translation>
    </message>
    <message>
        <source>Verification codes can arrive at any time, so Mirelo is most useful when it&apos;s already running. You can change this anytime from the menu.</source>
        <translation>Коды подтверждения могут прийти в любой момент, поэтому Mirelo полезнее всего, когда он уже запущен. Это можно изменить в любое время в меню.</translation>
    </message>
    <message>
        <source>Launch on restart</source>
        <translation>Запускать при перезапуске</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>Отслеживание</translation>
    </message>
    <message>
        <source>Accessibility permission required</source>
        <translation>Нужно разрешение специальных возможностей</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Остановлено</translation>
    </message>
    <message>
        <source>Couldn&apos;t enable Launch at Login</source>
        <translation>Не удалось включить «Запускать при входе»</translation>
    </message>
    <message>
        <source>Couldn&apos;t disable Launch at Login</source>
        <translation>Не удалось выключить «Запускать при входе»</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Starting...</source>
        <translation>Запуск…</translation>
    </message>
</context>
<context>
    <name>PreferencesWindow</name>
    <message>
        <source>Mirelo Preferences</source>
        <translation>Настройки Mirelo</translation>
    </message>
    <message>
        <source>Recognise more codes (other languages, codes with letters)</source>
        <translation>Распознавать больше кодов (другие языки, коды с буквами)</translation>
    </message>
    <message>
        <source>Ignore codes from these applications</source>
        <translation>Игнорировать коды от этих приложений</translation>
    </message>
    <message>
        <source>Applications whose notifications Mirelo has seen since it started appear here.</source>
        <translation>Здесь появляются приложения, уведомления которых Mirelo видел с момента запуска.</translation>
    </message>
    <message>
        <source>Application name</source>
        <translation>Название приложения</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>This desktop&apos;s notifications do not say which application sent them, so no application can be ignored here.</source>
        <translation>Уведомления этой рабочей среды не сообщают, какое приложение их отправило, поэтому здесь нельзя игнорировать приложения.</translation>
    </message>
    <message>
        <source>Clear the clipboard after a code is copied</source>
        <translation>Очищать буфер обмена после копирования кода</translation>
    </message>
    <message>
        <source>Clear after:</source>
        <translation>Очистить через:</translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n секунда</numerusform>
            <numerusform>%n секунды</numerusform>
            <numerusform>%n секунд</numerusform>
        </translation>
    </message>
    <message>
        <source>Only if the clipboard still holds the code. Clipboard managers keep no copy of codes, so a cleared code is gone for good.</source>
        <translation>Только если в буфере обмена всё ещё этот код. Менеджеры буфера обмена не сохраняют коды, поэтому очищенный код пропадает навсегда.</translation>
    </message>
    <message>
        <source>Show a notification when a code is copied</source>
        <translation>Показывать уведомление при копировании кода</translation>
    </message>
    <message>
        <source>Launch at Login</source>
        <translation>Запускать при входе</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Preferences…</source>
        <translation>Настройки…</translation>
    </message>
    <message>
        <source>Quit Mirelo</source>
        <translation>Выйти из Mirelo</translation>
    </message>
</context>
<context>
    <name>mirelo::DragPanelContent</name>
    <message>
        <source>Drag Mirelo to the list above to allow Accessibility</source>
        <translation>Перетащите Mirelo в список выше для доступа</translation>
    </message>
</context>
<context>
    <name>mirelo::DraggableRowView</name>
    <message>
        <source>Mirelo</source>
        <translation>Mirelo</translation>
    </message>
</context>
<context>
    <name>mirelo::MireloApp</name>
    <message>
        <source>Mirelo</source>
        <translation>Mirelo</translation>
    </message>
</context>
<context>
    <name>mirelo::MireloMenu</name>
    <message>
        <source>Mirelo</source>
        <translation>Mirelo</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>Отслеживание</translation>
    </message>
    <message>
        <source>Launch at Login</source>
        <translation>Запускать при входе</translation>
    </message>
    <message>
        <source>Quit Mirelo</source>
        <translation>Выйти из Mirelo</translation>
    </message>
</context>
<context>
    <name>mirelo::MonitoringPanel</name>
    <message>
        <source>No OTP codes detected yet</source>
        <translation>Коды пока не обнаружены</translation>
    </message>
    <message>
        <source>Recent Codes</source>
        <translation>Последние коды</translation>
    </message>
</context>
<context>
    <name>mirelo::OTPRow</name>
    <message>
        <source>Copy %1</source>
        <translation>Копировать %1</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message numerus="yes">
        <source>%Lns ago</source>
        <comment>how long ago a code came, in seconds (abbreviated)</comment>
        <translation>
            <numerusform>%Ln с назад</numerusform>
            <numerusform>%Ln с назад</numerusform>
            <numerusform>%Ln с назад</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Lnm ago</source>
        <comment>how long ago a code came, in minutes (abbreviated)</comment>
        <translation>
            <numerusform>%Ln мин назад</numerusform>
            <numerusform>%Ln мин назад</numerusform>
            <numerusform>%Ln мин назад</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Lnh ago</source>
        <comment>how long ago a code came, in hours (abbreviated)</comment>
        <translation>
            <numerusform>%Ln ч назад</numerusform>
            <numerusform>%Ln ч назад</numerusform>
            <numerusform>%Ln ч назад</numerusform>
        </translation>
    </message>
    <message>
        <source>From %1</source>
        <translation>От: %1</translation>
    </message>
</context>
<context>
    <name>mirelo::PermissionPanel</name>
    <message>
        <source>Accessibility permission required</source>
        <translation>Нужно разрешение специальных возможностей</translation>
    </message>
    <message>
        <source>Mirelo needs Accessibility access to read notification banners and detect OTP codes.</source>
        <translation>Mirelo нужен доступ к специальным возможностям, чтобы читать всплывающие уведомления и находить одноразовые коды.</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>Открыть системные настройки</translation>
    </message>
</context>
<context>
    <name>mirelo::Popover</name>
    <message>
        <source>Mirelo</source>
        <translation>Mirelo</translation>
    </message>
</context>
</TS>
