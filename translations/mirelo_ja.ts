<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>Mirelo</name>
    <message>
        <source>Mirelo runs without a tray icon</source>
        <translation>Mirelo はトレイアイコンなしで動作しています</translation>
    </message>
    <message>
        <source>Open Mirelo from your applications to see the recent codes. This desktop shows no tray icons; Mirelo keeps copying verification codes.</source>
        <translation>最近のコードを見るには、アプリケーションから Mirelo を開いてください。このデスクトップにはトレイアイコンが表示されませんが、Mirelo は確認コードのコピーを続けます。</translation>
    </message>
    <message>
        <source>Verification code copied</source>
        <translation>確認コードをコピーしました</translation>
    </message>
    <message>
        <source>Paste it where you need it.</source>
        <translation>必要な場所に貼り付けてください。</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>通知</translation>
    </message>
    <message>
        <source>Allow Mirelo to read notification banners?</source>
        <translation>Mirelo に通知バナーの読み取りを許可しますか？</translation>
    </message>
    <message>
        <source>Mirelo requires Accessibility permission to read notification banners and copy verification codes to your clipboard.</source>
        <translation>Mirelo が通知バナーを読み取り、確認コードをクリップボードにコピーするには、アクセシビリティの許可が必要です。</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>システム設定を開く</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>後で</translation>
    </message>
    <message>
        <source>Launch Mirelo on restart?</source>
        <translation>再起動時に Mirelo を起動しますか？</translation>
    </message>
    <message>
        <source>Verification codes can arrive at any time, so Mirelo is most useful when it&apos;s already running. You can change this anytime from the menu.</source>
        <translation>確認コードはいつ届くかわからないため、Mirelo は常に起動しておくと便利です。この設定はメニューからいつでも変更できます。</translation>
    </message>
    <message>
        <source>Launch on restart</source>
        <translation>再起動時に起動</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>監視中</translation>
    </message>
    <message>
        <source>Accessibility permission required</source>
        <translation>アクセシビリティの許可が必要です</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>停止中</translation>
    </message>
    <message>
        <source>Couldn&apos;t enable Launch at Login</source>
        <translation>「ログイン時に起動」をオンにできませんでした</translation>
    </message>
    <message>
        <source>Couldn&apos;t disable Launch at Login</source>
        <translation>「ログイン時に起動」をオフにできませんでした</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Starting...</source>
        <translation>起動しています…</translation>
    </message>
</context>
<context>
    <name>PreferencesWindow</name>
    <message>
        <source>Mirelo Preferences</source>
        <translation>Mirelo の設定</translation>
    </message>
    <message>
        <source>Recognise more codes (other languages, codes with letters)</source>
        <translation>より多くのコードを認識する（他の言語、文字を含むコード）</translation>
    </message>
    <message>
        <source>Ignore codes from these applications</source>
        <translation>次のアプリケーションからのコードを無視する</translation>
    </message>
    <message>
        <source>Applications whose notifications Mirelo has seen since it started appear here.</source>
        <translation>Mirelo の起動後に通知を受け取ったアプリケーションがここに表示されます。</translation>
    </message>
    <message>
        <source>Application name</source>
        <translation>アプリケーション名</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>This desktop&apos;s notifications do not say which application sent them, so no application can be ignored here.</source>
        <translation>このデスクトップの通知には送信元のアプリケーションが示されないため、ここではアプリケーションを無視できません。</translation>
    </message>
    <message>
        <source>Clear the clipboard after a code is copied</source>
        <translation>コードのコピー後にクリップボードを消去する</translation>
    </message>
    <message>
        <source>Clear after:</source>
        <translation>消去までの時間：</translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n 秒</numerusform>
        </translation>
    </message>
    <message>
        <source>Only if the clipboard still holds the code. Clipboard managers keep no copy of codes, so a cleared code is gone for good.</source>
        <translation>クリップボードにまだそのコードが残っている場合のみ消去します。クリップボードマネージャーはコードを保存しないため、消去したコードは元に戻せません。</translation>
    </message>
    <message>
        <source>Show a notification when a code is copied</source>
        <translation>コードのコピー時に通知を表示する</translation>
    </message>
    <message>
        <source>Launch at Login</source>
        <translation>ログイン時に起動</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Preferences…</source>
        <translation>設定…</translation>
    </message>
    <message>
        <source>Quit Mirelo</source>
        <translation>Mirelo を終了</translation>
    </message>
</context>
<context>
    <name>mirelo::DragPanelContent</name>
    <message>
        <source>Drag Mirelo to the list above to allow Accessibility</source>
        <translation>Mirelo を上のリストにドラッグして許可します</translation>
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
        <translation>監視</translation>
    </message>
    <message>
        <source>Launch at Login</source>
        <translation>ログイン時に起動</translation>
    </message>
    <message>
        <source>Quit Mirelo</source>
        <translation>Mirelo を終了</translation>
    </message>
</context>
<context>
    <name>mirelo::MonitoringPanel</name>
    <message>
        <source>No OTP codes detected yet</source>
        <translation>まだコードは検出されていません</translation>
    </message>
    <message>
        <source>Recent Codes</source>
        <translation>最近のコード</translation>
    </message>
</context>
<context>
    <name>mirelo::OTPRow</name>
    <message>
        <source>Copy %1</source>
        <translation>%1 をコピー</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1・%2</translation>
    </message>
    <message numerus="yes">
        <source>%Lns ago</source>
        <comment>how long ago a code came, in seconds (abbreviated)</comment>
        <translation>
            <numerusform>%Ln 秒前</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Lnm ago</source>
        <comment>how long ago a code came, in minutes (abbreviated)</comment>
        <translation>
            <numerusform>%Ln 分前</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Lnh ago</source>
        <comment>how long ago a code came, in hours (abbreviated)</comment>
        <translation>
            <numerusform>%Ln 時間前</numerusform>
        </translation>
    </message>
    <message>
        <source>From %1</source>
        <translation>%1 から</translation>
    </message>
</context>
<context>
    <name>mirelo::PermissionPanel</name>
    <message>
        <source>Accessibility permission required</source>
        <translation>アクセシビリティの許可が必要です</translation>
    </message>
    <message>
        <source>Mirelo needs Accessibility access to read notification banners and detect OTP codes.</source>
        <translation>Mirelo が通知バナーを読み取ってワンタイムコードを検出するには、アクセシビリティへのアクセスが必要です。</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>システム設定を開く</translation>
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
