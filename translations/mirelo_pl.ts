<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl" sourcelanguage="en">
<context>
    <name>Mirelo</name>
    <message>
        <source>Mirelo runs without a tray icon</source>
        <translation>Mirelo działa bez ikony w zasobniku</translation>
    </message>
    <message>
        <source>Open Mirelo from your applications to see the recent codes. This desktop shows no tray icons; Mirelo keeps copying verification codes.</source>
        <translation>Otwórz Mirelo z listy aplikacji, aby zobaczyć ostatnie kody. To środowisko nie wyświetla ikon w zasobniku; Mirelo nadal kopiuje kody weryfikacyjne.</translation>
    </message>
    <message>
        <source>Verification code copied</source>
        <translation>Skopiowano kod weryfikacyjny</translation>
    </message>
    <message>
        <source>Paste it where you need it.</source>
        <translation>Wklej go tam, gdzie jest potrzebny.</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>Powiadomienie</translation>
    </message>
    <message>
        <source>Allow Mirelo to read notification banners?</source>
        <translation>Zezwolić Mirelo na odczytywanie powiadomień?</translation>
    </message>
    <message>
        <source>Mirelo requires Accessibility permission to read notification banners and copy verification codes to your clipboard.</source>
        <translation>Mirelo potrzebuje uprawnienia dostępności, aby odczytywać powiadomienia i kopiować kody weryfikacyjne do schowka.</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>Otwórz ustawienia systemu</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>Nie teraz</translation>
    </message>
    <message>
        <source>Launch Mirelo on restart?</source>
        <translation>Uruchamiać Mirelo po ponownym uruchomieniu?</translation>
    </message>
    <message>
        <source>Verification codes can arrive at any time, so Mirelo is most useful when it&apos;s already running. You can change this anytime from the menu.</source>
        <translation>Kody weryfikacyjne mogą przyjść w każdej chwili, dlatego Mirelo jest najbardziej przydatne, gdy już działa. Można to zmienić w dowolnym momencie w menu.</translation>
    </message>
    <message>
        <source>Launch on restart</source>
        <translation>Uruchamiaj po ponownym uruchomieniu</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>Monitorowanie</translation>
    </message>
    <message>
        <source>Accessibility permission required</source>
        <translation>Wymagane uprawnienie dostępności</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Zatrzymano</translation>
    </message>
    <message>
        <source>Couldn&apos;t enable Launch at Login</source>
        <translation>Nie udało się włączyć opcji „Uruchamiaj po zalogowaniu”</translation>
    </message>
    <message>
        <source>Couldn&apos;t disable Launch at Login</source>
        <translation>Nie udało się wyłączyć opcji „Uruchamiaj po zalogowaniu”</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Starting...</source>
        <translation>Uruchamianie…</translation>
    </message>
</context>
<context>
    <name>PreferencesWindow</name>
    <message>
        <source>Mirelo Preferences</source>
        <translation>Preferencje Mirelo</translation>
    </message>
    <message>
        <source>Recognise more codes (other languages, codes with letters)</source>
        <translation>Rozpoznawaj więcej kodów (inne języki, kody z literami)</translation>
    </message>
    <message>
        <source>Ignore codes from these applications</source>
        <translation>Ignoruj kody z tych aplikacji</translation>
    </message>
    <message>
        <source>Applications whose notifications Mirelo has seen since it started appear here.</source>
        <translation>Tutaj pojawiają się aplikacje, których powiadomienia Mirelo zobaczyło od uruchomienia.</translation>
    </message>
    <message>
        <source>Application name</source>
        <translation>Nazwa aplikacji</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>This desktop&apos;s notifications do not say which application sent them, so no application can be ignored here.</source>
        <translation>Powiadomienia w tym środowisku nie podają, która aplikacja je wysłała, więc nie można tu ignorować żadnej aplikacji.</translation>
    </message>
    <message>
        <source>Clear the clipboard after a code is copied</source>
        <translation>Czyść schowek po skopiowaniu kodu</translation>
    </message>
    <message>
        <source>Clear after:</source>
        <translation>Wyczyść po:</translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n sekunda</numerusform>
            <numerusform>%n sekundy</numerusform>
            <numerusform>%n sekund</numerusform>
        </translation>
    </message>
    <message>
        <source>Only if the clipboard still holds the code. Clipboard managers keep no copy of codes, so a cleared code is gone for good.</source>
        <translation>Tylko jeśli schowek nadal zawiera kod. Menedżery schowka nie przechowują kopii kodów, więc wyczyszczony kod znika na dobre.</translation>
    </message>
    <message>
        <source>Show a notification when a code is copied</source>
        <translation>Pokazuj powiadomienie po skopiowaniu kodu</translation>
    </message>
    <message>
        <source>Launch at Login</source>
        <translation>Uruchamiaj po zalogowaniu</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Preferences…</source>
        <translation>Preferencje…</translation>
    </message>
    <message>
        <source>Quit Mirelo</source>
        <translation>Zakończ Mirelo</translation>
    </message>
</context>
<context>
    <name>mirelo::DragPanelContent</name>
    <message>
        <source>Drag Mirelo to the list above to allow Accessibility</source>
        <translation>Przeciągnij Mirelo na listę wyżej, aby nadać dostęp</translation>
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
        <translation>Monitorowanie</translation>
    </message>
    <message>
        <source>Launch at Login</source>
        <translation>Uruchamiaj po zalogowaniu</translation>
    </message>
    <message>
        <source>Quit Mirelo</source>
        <translation>Zakończ Mirelo</translation>
    </message>
</context>
<context>
    <name>mirelo::MonitoringPanel</name>
    <message>
        <source>No OTP codes detected yet</source>
        <translation>Nie wykryto jeszcze żadnych kodów</translation>
    </message>
    <message>
        <source>Recent Codes</source>
        <translation>Ostatnie kody</translation>
    </message>
</context>
<context>
    <name>mirelo::OTPRow</name>
    <message>
        <source>Copy %1</source>
        <translation>Kopiuj %1</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message numerus="yes">
        <source>%Lns ago</source>
        <comment>how long ago a code came, in seconds (abbreviated)</comment>
        <translation>
            <numerusform>%Ln s temu</numerusform>
            <numerusform>%Ln s temu</numerusform>
            <numerusform>%Ln s temu</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Lnm ago</source>
        <comment>how long ago a code came, in minutes (abbreviated)</comment>
        <translation>
            <numerusform>%Ln min temu</numerusform>
            <numerusform>%Ln min temu</numerusform>
            <numerusform>%Ln min temu</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Lnh ago</source>
        <comment>how long ago a code came, in hours (abbreviated)</comment>
        <translation>
            <numerusform>%Ln godz. temu</numerusform>
            <numerusform>%Ln godz. temu</numerusform>
            <numerusform>%Ln godz. temu</numerusform>
        </translation>
    </message>
    <message>
        <source>From %1</source>
        <translation>Od: %1</translation>
    </message>
</context>
<context>
    <name>mirelo::PermissionPanel</name>
    <message>
        <source>Accessibility permission required</source>
        <translation>Wymagane uprawnienie dostępności</translation>
    </message>
    <message>
        <source>Mirelo needs Accessibility access to read notification banners and detect OTP codes.</source>
        <translation>Mirelo potrzebuje dostępu do funkcji dostępności, aby odczytywać powiadomienia i wykrywać kody jednorazowe.</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>Otwórz ustawienia systemu</translation>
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
