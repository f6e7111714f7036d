<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Mirelo</name>
    <message>
        <source>Mirelo runs without a tray icon</source>
        <translation>Mirelo fonctionne sans icône dans la zone de notification</translation>
    </message>
    <message>
        <source>Open Mirelo from your applications to see the recent codes. This desktop shows no tray icons; Mirelo keeps copying verification codes.</source>
        <translation>Ouvrez Mirelo depuis vos applications pour voir les codes récents. Ce bureau n&apos;affiche pas d&apos;icônes dans la zone de notification ; Mirelo continue de copier les codes de vérification.</translation>
    </message>
    <message>
        <source>Verification code copied</source>
        <translation>Code de vérification copié</translation>
    </message>
    <message>
        <source>Paste it where you need it.</source>
        <translation>Collez-le là où vous en avez besoin.</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>Notification</translation>
    </message>
    <message>
        <source>Allow Mirelo to read notification banners?</source>
        <translation>Autoriser Mirelo à lire les bannières de notification ?</translation>
    </message>
    <message>
        <source>Mirelo requires Accessibility permission to read notification banners and copy verification codes to your clipboard.</source>
        <translation>Mirelo a besoin de l&apos;autorisation d&apos;accessibilité pour lire les bannières de notification et copier les codes de vérification dans votre presse-papiers.</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>Ouvrir les paramètres du système</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>Pas maintenant</translation>
    </message>
    <message>
        <source>Launch Mirelo on restart?</source>
        <translation>Lancer Mirelo au redémarrage ?</translation>
    </message>
    <message>
        <source>Verification codes can arrive at any time, so Mirelo is most useful when it&apos;s already running. You can change this anytime from the menu.</source>
        <translation>Les codes de vérification peuvent arriver à tout moment : Mirelo est plus utile lorsqu&apos;il est déjà lancé. Vous pouvez modifier ce réglage à tout moment depuis le menu.</translation>
    </message>
    <message>
        <source>Launch on restart</source>
        <translation>Lancer au redémarrage</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>Surveillance active</translation>
    </message>
    <message>
        <source>Accessibility permission required</source>
        <translation>Autorisation d&apos;accessibilité requise</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Arrêté</translation>
    </message>
    <message>
        <source>Couldn&apos;t enable Launch at Login</source>
        <translation>Impossible d&apos;activer « Lancer à l&apos;ouverture de session »</translation>
    </message>
    <message>
        <source>Couldn&apos;t disable Launch at Login</source>
        <translation>Impossible de désactiver « Lancer à l&apos;ouverture de session »</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Starting...</source>
        <translation>Démarrage…</translation>
    </message>
</context>
<context>
    <name>PreferencesWindow</name>
    <message>
        <source>Mirelo Preferences</source>
        <translation>Préférences de Mirelo</translation>
    </message>
    <message>
        <source>Recognise more codes (other languages, codes with letters)</source>
        <translation>Reconnaître plus de codes (autres langues, codes avec des lettres)</translation>
    </message>
    <message>
        <source>Ignore codes from these applications</source>
        <translation>Ignorer les codes de ces applications</translation>
    </message>
    <message>
        <source>Applications whose notifications Mirelo has seen since it started appear here.</source>
        <translation>Les applications dont Mirelo a vu des notifications depuis son démarrage apparaissent ici.</translation>
    </message>
    <message>
        <source>Application name</source>
        <translation>Nom de l&apos;application</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>This desktop&apos;s notifications do not say which application sent them, so no application can be ignored here.</source>
        <translation>Les notifications de ce bureau n&apos;indiquent pas quelle application les a envoyées : aucune application ne peut donc être ignorée ici.</translation>
    </message>
    <message>
        <source>Clear the clipboard after a code is copied</source>
        <translation>Vider le presse-papiers après la copie d&apos;un code</translation>
    </message>
    <message>
        <source>Clear after:</source>
        <translation>Vider après :</translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n seconde</numerusform>
            <numerusform>%n secondes</numerusform>
        </translation>
    </message>
    <message>
        <source>Only if the clipboard still holds the code. Clipboard managers keep no copy of codes, so a cleared code is gone for good.</source>
        <translation>Seulement si le presse-papiers contient encore le code. Les gestionnaires de presse-papiers ne gardent aucune copie des codes : un code effacé l&apos;est définitivement.</translation>
    </message>
    <message>
        <source>Show a notification when a code is copied</source>
        <translation>Afficher une notification lorsqu&apos;un code est copié</translation>
    </message>
    <message>
        <source>Launch at Login</source>
        <translation>Lancer à l&apos;ouverture de session</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Preferences…</source>
        <translation>Préférences…</translation>
    </message>
    <message>
        <source>Quit Mirelo</source>
        <translation>Quitter Mirelo</translation>
    </message>
</context>
<context>
    <name>mirelo::DragPanelContent</name>
    <message>
        <source>Drag Mirelo to the list above to allow Accessibility</source>
        <translation>Glissez Mirelo dans la liste ci-dessus pour autoriser l&apos;accès</translation>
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
        <translation>Surveillance</translation>
    </message>
    <message>
        <source>Launch at Login</source>
        <translation>Lancer à l&apos;ouverture de session</translation>
    </message>
    <message>
        <source>Quit Mirelo</source>
        <translation>Quitter Mirelo</translation>
    </message>
</context>
<context>
    <name>mirelo::MonitoringPanel</name>
    <message>
        <source>No OTP codes detected yet</source>
        <translation>Aucun code détecté pour l&apos;instant</translation>
    </message>
    <message>
        <source>Recent Codes</source>
        <translation>Codes récents</translation>
    </message>
</context>
<context>
    <name>mirelo::OTPRow</name>
    <message>
        <source>Copy %1</source>
        <translation>Copier %1</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message numerus="yes">
        <source>%Lns ago</source>
        <comment>how long ago a code came, in seconds (abbreviated)</comment>
        <translation>
            <numerusform>il y a %Ln s</numerusform>
            <numerusform>il y a %Ln s</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Lnm ago</source>
        <comment>how long ago a code came, in minutes (abbreviated)</comment>
        <translation>
            <numerusform>il y a %Ln min</numerusform>
            <numerusform>il y a %Ln min</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Lnh ago</source>
        <comment>how long ago a code came, in hours (abbreviated)</comment>
        <translation>
            <numerusform>il y a %Ln h</numerusform>
            <numerusform>il y a %Ln h</numerusform>
        </translation>
    </message>
    <message>
        <source>From %1</source>
        <translation>De %1</translation>
    </message>
</context>
<context>
    <name>mirelo::PermissionPanel</name>
    <message>
        <source>Accessibility permission required</source>
        <translation>Autorisation d&apos;accessibilité requise</translation>
    </message>
    <message>
        <source>Mirelo needs Accessibility access to read notification banners and detect OTP codes.</source>
        <translation>Mirelo a besoin de l&apos;accès d&apos;accessibilité pour lire les bannières de notification et détecter les codes à usage unique.</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>Ouvrir les paramètres du système</translation>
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
