<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Mirelo</name>
    <message>
        <source>Mirelo runs without a tray icon</source>
        <translation>Mirelo läuft ohne Symbol in der Leiste</translation>
    </message>
    <message>
        <source>Open Mirelo from your applications to see the recent codes. This desktop shows no tray icons; Mirelo keeps copying verification codes.</source>
        <translation>Öffnen Sie Mirelo über Ihre Anwendungen, um die letzten Codes zu sehen. Diese Arbeitsumgebung zeigt keine Symbole in der Leiste an; Mirelo kopiert Bestätigungscodes weiterhin.</translation>
    </message>
    <message>
        <source>Verification code copied</source>
        <translation>Bestätigungscode kopiert</translation>
    </message>
    <message>
        <source>Paste it where you need it.</source>
        <translation>Fügen Sie ihn dort ein, wo Sie ihn brauchen.</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>Benachrichtigung</translation>
    </message>
    <message>
        <source>Allow Mirelo to read notification banners?</source>
        <translation>Mirelo das Lesen von Benachrichtigungen erlauben?</translation>
    </message>
    <message>
        <source>Mirelo requires Accessibility permission to read notification banners and copy verification codes to your clipboard.</source>
        <translation>Mirelo benötigt die Berechtigung für Barrierefreiheit, um Benachrichtigungen zu lesen und Bestätigungscodes in Ihre Zwischenablage zu kopieren.</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>Systemeinstellungen öffnen</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>Nicht jetzt</translation>
    </message>
    <message>
        <source>Launch Mirelo on restart?</source>
        <translation>Mirelo beim Neustart starten?</translation>
    </message>
    <message>
        <source>Verification codes can arrive at any time, so Mirelo is most useful when it&apos;s already running. You can change this anytime from the menu.</source>
        <translation>Bestätigungscodes können jederzeit eintreffen, daher ist Mirelo am nützlichsten, wenn es bereits läuft. Sie können das jederzeit im Menü ändern.</translation>
    </message>
    <message>
        <source>Launch on restart</source>
        <translation>Beim Neustart starten</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>Überwachung aktiv</translation>
    </message>
    <message>
        <source>Accessibility permission required</source>
        <translation>Berechtigung für Barrierefreiheit nötig</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Couldn&apos;t enable Launch at Login</source>
        <translation>„Bei Anmeldung starten“ konnte nicht eingeschaltet werden</translation>
    </message>
    <message>
        <source>Couldn&apos;t disable Launch at Login</source>
        <translation>„Bei Anmeldung starten“ konnte nicht ausgeschaltet werden</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Starting...</source>
        <translation>Wird gestartet …</translation>
    </message>
</context>
<context>
    <name>PreferencesWindow</name>
    <message>
        <source>Mirelo Preferences</source>
        <translation>Mirelo-Einstellungen</translation>
    </message>
    <message>
        <source>Recognise more codes (other languages, codes with letters)</source>
        <translation>Mehr Codes erkennen (andere Sprachen, Codes mit Buchstaben)</translation>
    </message>
    <message>
        <source>Ignore codes from these applications</source>
        <translation>Codes dieser Anwendungen ignorieren</translation>
    </message>
    <message>
        <source>Applications whose notifications Mirelo has seen since it started appear here.</source>
        <translation>Hier erscheinen die Anwendungen, deren Benachrichtigungen Mirelo seit dem Start gesehen hat.</translation>
    </message>
    <message>
        <source>Application name</source>
        <translation>Name der Anwendung</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>This desktop&apos;s notifications do not say which application sent them, so no application can be ignored here.</source>
        <translation>Die Benachrichtigungen dieser Arbeitsumgebung geben nicht an, welche Anwendung sie gesendet hat; daher kann hier keine Anwendung ignoriert werden.</translation>
    </message>
    <message>
        <source>Clear the clipboard after a code is copied</source>
        <translation>Zwischenablage leeren, nachdem ein Code kopiert wurde</translation>
    </message>
    <message>
        <source>Clear after:</source>
        <translation>Leeren nach:</translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n Sekunde</numerusform>
            <numerusform>%n Sekunden</numerusform>
        </translation>
    </message>
    <message>
        <source>Only if the clipboard still holds the code. Clipboard managers keep no copy of codes, so a cleared code is gone for good.</source>
        <translation>Nur, wenn die Zwischenablage den Code noch enthält. Zwischenablage-Verwaltungen behalten keine Kopie von Codes, ein geleerter Code ist also endgültig weg.</translation>
    </message>
    <message>
        <source>Show a notification when a code is copied</source>
        <translation>Benachrichtigung anzeigen, wenn ein Code kopiert wurde</translation>
    </message>
    <message>
        <source>Launch at Login</source>
        <translation>Bei Anmeldung starten</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Preferences…</source>
        <translation>Einstellungen …</translation>
    </message>
    <message>
        <source>Quit Mirelo</source>
        <translation>Mirelo beenden</translation>
    </message>
</context>
<context>
    <name>mirelo::DragPanelContent</name>
    <message>
        <source>Drag Mirelo to the list above to allow Accessibility</source>
        <translation>Mirelo für Barrierefreiheit in die Liste oben ziehen</translation>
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
        <translation>Überwachung</translation>
    </message>
    <message>
        <source>Launch at Login</source>
        <translation>Bei Anmeldung starten</translation>
    </message>
    <message>
        <source>Quit Mirelo</source>
        <translation>Mirelo beenden</translation>
    </message>
</context>
<context>
    <name>mirelo::MonitoringPanel</name>
    <message>
        <source>No OTP codes detected yet</source>
        <translation>Noch keine Einmalcodes erkannt</translation>
    </message>
    <message>
        <source>Recent Codes</source>
        <translation>Letzte Codes</translation>
    </message>
</context>
<context>
    <name>mirelo::OTPRow</name>
    <message>
        <source>Copy %1</source>
        <translation>%1 kopieren</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message numerus="yes">
        <source>%Lns ago</source>
        <comment>how long ago a code came, in seconds (abbreviated)</comment>
        <translation>
            <numerusform>vor %Ln s</numerusform>
            <numerusform>vor %Ln s</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Lnm ago</source>
        <comment>how long ago a code came, in minutes (abbreviated)</comment>
        <translation>
            <numerusform>vor %Ln min</numerusform>
            <numerusform>vor %Ln min</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Lnh ago</source>
        <comment>how long ago a code came, in hours (abbreviated)</comment>
        <translation>
            <numerusform>vor %Ln h</numerusform>
            <numerusform>vor %Ln h</numerusform>
        </translation>
    </message>
    <message>
        <source>From %1</source>
        <translation>Von %1</translation>
    </message>
</context>
<context>
    <name>mirelo::PermissionPanel</name>
    <message>
        <source>Accessibility permission required</source>
        <translation>Berechtigung für Barrierefreiheit nötig</translation>
    </message>
    <message>
        <source>Mirelo needs Accessibility access to read notification banners and detect OTP codes.</source>
        <translation>Mirelo braucht Zugriff auf die Barrierefreiheit, um Benachrichtigungen zu lesen und Einmalcodes zu erkennen.</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>Systemeinstellungen öffnen</translation>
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
