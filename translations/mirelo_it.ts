<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name>Mirelo</name>
    <message>
        <source>Mirelo runs without a tray icon</source>
        <translation>Mirelo è in esecuzione senza icona nell&apos;area di notifica</translation>
    </message>
    <message>
        <source>Open Mirelo from your applications to see the recent codes. This desktop shows no tray icons; Mirelo keeps copying verification codes.</source>
        <translation>Apri Mirelo dalle applicazioni per vedere i codici recenti. Questo desktop non mostra icone nell&apos;area di notifica; Mirelo continua a copiare i codici di verifica.</translation>
    </message>
    <message>
        <source>Verification code copied</source>
        <translation>Codice di verifica copiato</translation>
    </message>
    <message>
        <source>Paste it where you need it.</source>
        <translation>Incollalo dove ti serve.</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>Notifica</translation>
    </message>
    <message>
        <source>Allow Mirelo to read notification banners?</source>
        <translation>Consentire a Mirelo di leggere i banner delle notifiche?</translation>
    </message>
    <message>
        <source>Mirelo requires Accessibility permission to read notification banners and copy verification codes to your clipboard.</source>
        <translation>Mirelo richiede l&apos;autorizzazione di accessibilità per leggere i banner delle notifiche e copiare i codici di verifica negli appunti.</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>Apri le impostazioni di sistema</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>Non ora</translation>
    </message>
    <message>
        <source>Launch Mirelo on restart?</source>
        <translation>Avviare Mirelo al riavvio?</translation>
    </message>
    <message>
        <source>Verification codes can arrive at any time, so Mirelo is most useful when it&apos;s already running. You can change this anytime from the menu.</source>
        <translation>I codici di verifica possono arrivare in qualsiasi momento, quindi Mirelo è più utile quando è già in esecuzione. Puoi cambiare questa scelta in qualsiasi momento dal menu.</translation>
    </message>
    <message>
        <source>Launch on restart</source>
        <translation>Avvia al riavvio</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>Monitoraggio attivo</translation>
    </message>
    <message>
        <source>Accessibility permission required</source>
        <translation>Autorizzazione di accessibilità necessaria</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Interrotto</translation>
    </message>
    <message>
        <source>Couldn&apos;t enable Launch at Login</source>
        <translation>Impossibile attivare «Avvia all&apos;accesso»</translation>
    </message>
    <message>
        <source>Couldn&apos;t disable Launch at Login</source>
        <translation>Impossibile disattivare «Avvia all&apos;accesso»</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Starting...</source>
        <translation>Avvio in corso…</translation>
    </message>
</context>
<context>
    <name>PreferencesWindow</name>
    <message>
        <source>Mirelo Preferences</source>
        <translation>Preferenze di Mirelo</translation>
    </message>
    <message>
        <source>Recognise more codes (other languages, codes with letters)</source>
        <translation>Riconosci più codici (altre lingue, codici con lettere)</translation>
    </message>
    <message>
        <source>Ignore codes from these applications</source>
        <translation>Ignora i codici di queste applicazioni</translation>
    </message>
    <message>
        <source>Applications whose notifications Mirelo has seen since it started appear here.</source>
        <translation>Qui compaiono le applicazioni di cui Mirelo ha visto notifiche dall&apos;avvio.</translation>
    </message>
    <message>
        <source>Application name</source>
        <translation>Nome dell&apos;applicazione</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>This desktop&apos;s notifications do not say which application sent them, so no application can be ignored here.</source>
        <translation>Le notifiche di questo desktop non indicano quale applicazione le ha inviate, quindi qui non è possibile ignorare alcuna applicazione.</translation>
    </message>
    <message>
        <source>Clear the clipboard after a code is copied</source>
        <translation>Svuota gli appunti dopo la copia di un codice</translation>
    </message>
    <message>
        <source>Clear after:</source>
        <translation>Svuota dopo:</translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n secondo</numerusform>
            <numerusform>%n secondi</numerusform>
        </translation>
    </message>
    <message>
        <source>Only if the clipboard still holds the code. Clipboard managers keep no copy of codes, so a cleared code is gone for good.</source>
        <translation>Solo se gli appunti contengono ancora il codice. I gestori degli appunti non conservano copie dei codici, quindi un codice cancellato è perso per sempre.</translation>
    </message>
    <message>
        <source>Show a notification when a code is copied</source>
        <translation>Mostra una notifica quando viene copiato un codice</translation>
    </message>
    <message>
        <source>Launch at Login</source>
        <translation>Avvia all&apos;accesso</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Preferences…</source>
        <translation>Preferenze…</translation>
    </message>
    <message>
        <source>Quit Mirelo</source>
        <translation>Esci da Mirelo</translation>
    </message>
</context>
<context>
    <name>mirelo::DragPanelContent</name>
    <message>
        <source>Drag Mirelo to the list above to allow Accessibility</source>
        <translation>Trascina Mirelo nell&apos;elenco sopra per consentire l&apos;accesso</translation>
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
        <translation>Monitoraggio</translation>
    </message>
    <message>
        <source>Launch at Login</source>
        <translation>Avvia all&apos;accesso</translation>
    </message>
    <message>
        <source>Quit Mirelo</source>
        <translation>Esci da Mirelo</translation>
    </message>
</context>
<context>
    <name>mirelo::MonitoringPanel</name>
    <message>
        <source>No OTP codes detected yet</source>
        <translation>Nessun codice rilevato finora</translation>
    </message>
    <message>
        <source>Recent Codes</source>
        <translation>Codici recenti</translation>
    </message>
</context>
<context>
    <name>mirelo::OTPRow</name>
    <message>
        <source>Copy %1</source>
        <translation>Copia %1</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message numerus="yes">
        <source>%Lns ago</source>
        <comment>how long ago a code came, in seconds (abbreviated)</comment>
        <translation>
            <numerusform>%Ln s fa</numerusform>
            <numerusform>%Ln s fa</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Lnm ago</source>
        <comment>how long ago a code came, in minutes (abbreviated)</comment>
        <translation>
            <numerusform>%Ln min fa</numerusform>
            <numerusform>%Ln min fa</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Lnh ago</source>
        <comment>how long ago a code came, in hours (abbreviated)</comment>
        <translation>
            <numerusform>%Ln h fa</numerusform>
            <numerusform>%Ln h fa</numerusform>
        </translation>
    </message>
    <message>
        <source>From %1</source>
        <translation>Da %1</translation>
    </message>
</context>
<context>
    <name>mirelo::PermissionPanel</name>
    <message>
        <source>Accessibility permission required</source>
        <translation>Autorizzazione di accessibilità necessaria</translation>
    </message>
    <message>
        <source>Mirelo needs Accessibility access to read notification banners and detect OTP codes.</source>
        <translation>Mirelo ha bisogno dell&apos;accesso di accessibilità per leggere i banner delle notifiche e rilevare i codici monouso.</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>Apri le impostazioni di sistema</translation>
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
