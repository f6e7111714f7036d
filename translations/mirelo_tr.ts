<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr" sourcelanguage="en">
<context>
    <name>Mirelo</name>
    <message>
        <source>Mirelo runs without a tray icon</source>
        <translation>Mirelo sistem tepsisi simgesi olmadan çalışıyor</translation>
    </message>
    <message>
        <source>Open Mirelo from your applications to see the recent codes. This desktop shows no tray icons; Mirelo keeps copying verification codes.</source>
        <translation>Son kodları görmek için Mirelo&apos;yu uygulamalarınızdan açın. Bu masaüstü sistem tepsisi simgelerini göstermiyor; Mirelo doğrulama kodlarını kopyalamaya devam ediyor.</translation>
    </message>
    <message>
        <source>Verification code copied</source>
        <translation>Doğrulama kodu kopyalandı</translation>
    </message>
    <message>
        <source>Paste it where you need it.</source>
        <translation>Gereken yere yapıştırın.</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>Bildirim</translation>
    </message>
    <message>
        <source>Allow Mirelo to read notification banners?</source>
        <translation>Mirelo&apos;nun bildirim başlıklarını okumasına izin verilsin mi?</translation>
    </message>
    <message>
        <source>Mirelo requires Accessibility permission to read notification banners and copy verification codes to your clipboard.</source>
        <translation>Mirelo&apos;nun bildirim başlıklarını okuyup doğrulama kodlarını panonuza kopyalayabilmesi için Erişilebilirlik izni gerekir.</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>Sistem Ayarlarını Aç</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>Şimdi Değil</translation>
    </message>
    <message>
        <source>Launch Mirelo on restart?</source>
        <translation>Mirelo yeniden başlatmada açılsın mı?</translation>
    </message>
    <message>
        <source>Verification codes can arrive at any time, so Mirelo is most useful when it&apos;s already running. You can change this anytime from the menu.</source>
        <translation>Doğrulama kodları her an gelebilir, bu yüzden Mirelo zaten çalışırken en kullanışlıdır. Bunu istediğiniz zaman menüden değiştirebilirsiniz.</translation>
    </message>
    <message>
        <source>Launch on restart</source>
        <translation>Yeniden başlatmada aç</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>İzleniyor</translation>
    </message>
    <message>
        <source>Accessibility permission required</source>
        <translation>Erişilebilirlik izni gerekli</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Durduruldu</translation>
    </message>
    <message>
        <source>Couldn&apos;t enable Launch at Login</source>
        <translation>“Oturum Açılışında Başlat” açılamadı</translation>
    </message>
    <message>
        <source>Couldn&apos;t disable Launch at Login</source>
        <translation>“Oturum Açılışında Başlat” kapatılamadı</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>Starting...</source>
        <translation>Başlatılıyor…</translation>
    </message>
</context>
<context>
    <name>PreferencesWindow</name>
    <message>
        <source>Mirelo Preferences</source>
        <translation>Mirelo Tercihleri</translation>
    </message>
    <message>
        <source>Recognise more codes (other languages, codes with letters)</source>
        <translation>Daha fazla kod tanı (diğer diller, harf içeren kodlar)</translation>
    </message>
    <message>
        <source>Ignore codes from these applications</source>
        <translation>Bu uygulamalardan gelen kodları yok say</translation>
    </message>
    <message>
        <source>Applications whose notifications Mirelo has seen since it started appear here.</source>
        <translation>Mirelo başladığından beri bildirimlerini gördüğü uygulamalar burada görünür.</translation>
    </message>
    <message>
        <source>Application name</source>
        <translation>Uygulama adı</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ekle</translation>
    </message>
    <message>
        <source>This desktop&apos;s notifications do not say which application sent them, so no application can be ignored here.</source>
        <translation>Bu masaüstünün bildirimleri onları hangi uygulamanın gönderdiğini belirtmez; bu yüzden burada hiçbir uygulama yok sayılamaz.</translation>
    </message>
    <message>
        <source>Clear the clipboard after a code is copied</source>
        <translation>Bir kod kopyalandıktan sonra panoyu temizle</translation>
    </message>
    <message>
        <source>Clear after:</source>
        <translation>Temizleme süresi:</translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n saniye</numerusform>
        </translation>
    </message>
    <message>
        <source>Only if the clipboard still holds the code. Clipboard managers keep no copy of codes, so a cleared code is gone for good.</source>
        <translation>Yalnızca pano hâlâ kodu içeriyorsa. Pano yöneticileri kodların kopyasını tutmaz; temizlenen kod kalıcı olarak kaybolur.</translation>
    </message>
    <message>
        <source>Show a notification when a code is copied</source>
        <translation>Bir kod kopyalandığında bildirim göster</translation>
    </message>
    <message>
        <source>Launch at Login</source>
        <translation>Oturum Açılışında Başlat</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Kapat</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Preferences…</source>
        <translation>Tercihler…</translation>
    </message>
    <message>
        <source>Quit Mirelo</source>
        <translation>Mirelo&apos;dan Çık</translation>
    </message>
</context>
<context>
    <name>mirelo::DragPanelContent</name>
    <message>
        <source>Drag Mirelo to the list above to allow Accessibility</source>
        <translation>İzin vermek için Mirelo&apos;yu yukarıdaki listeye sürükleyin</translation>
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
        <translation>İzleme</translation>
    </message>
    <message>
        <source>Launch at Login</source>
        <translation>Oturum Açılışında Başlat</translation>
    </message>
    <message>
        <source>Quit Mirelo</source>
        <translation>Mirelo&apos;dan Çık</translation>
    </message>
</context>
<context>
    <name>mirelo::MonitoringPanel</name>
    <message>
        <source>No OTP codes detected yet</source>
        <translation>Henüz kod algılanmadı</translation>
    </message>
    <message>
        <source>Recent Codes</source>
        <translation>Son Kodlar</translation>
    </message>
</context>
<context>
    <name>mirelo::OTPRow</name>
    <message>
        <source>Copy %1</source>
        <translation>%1 kodunu kopyala</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message numerus="yes">
        <source>%Lns ago</source>
        <comment>how long ago a code came, in seconds (abbreviated)</comment>
        <translation>
            <numerusform>%Ln sn önce</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Lnm ago</source>
        <comment>how long ago a code came, in minutes (abbreviated)</comment>
        <translation>
            <numerusform>%Ln dk önce</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Lnh ago</source>
        <comment>how long ago a code came, in hours (abbreviated)</comment>
        <translation>
            <numerusform>%Ln sa önce</numerusform>
        </translation>
    </message>
    <message>
        <source>From %1</source>
        <translation>Gönderen: %1</translation>
    </message>
</context>
<context>
    <name>mirelo::PermissionPanel</name>
    <message>
        <source>Accessibility permission required</source>
        <translation>Erişilebilirlik izni gerekli</translation>
    </message>
    <message>
        <source>Mirelo needs Accessibility access to read notification banners and detect OTP codes.</source>
        <translation>Mirelo&apos;nun bildirim başlıklarını okuyup tek kullanımlık kodları algılayabilmesi için Erişilebilirlik erişimi gerekir.</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>Sistem Ayarlarını Aç</translation>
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
