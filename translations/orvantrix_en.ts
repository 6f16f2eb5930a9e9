<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>device</name>
    <message>
        <location filename="../src/device/device_problems.cpp" line="+6"/>
        <source>Трекер занят драйвером ftdi_sio или другой программой: освободите его (см. README)</source>
        <translation>The tracker is held by the ftdi_sio driver or another program: release it (see README)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Нет прав доступа к трекеру: установите правило udev (см. README)</source>
        <translation>No permission to access the tracker: install the udev rule (see README)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Устройство FTDI занято драйвером ftdi_sio или другой программой: если это трекер, освободите его (см. README)</source>
        <translation>An FTDI device is held by the ftdi_sio driver or another program: if it is the tracker, release it (see README)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Нет прав доступа к устройству FTDI: если это трекер, установите правило udev (см. README)</source>
        <translation>No permission to access an FTDI device: if it is the tracker, install the udev rule (see README)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Порт трекера занят другой программой или другой копией этой: закройте её (см. README)</source>
        <translation>The tracker&apos;s port is held by another program or another copy of this one: close it (see README)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Нет прав доступа к порту трекера: установите правило udev или добавьте пользователя в группу dialout (см. README)</source>
        <translation>No permission to access the tracker&apos;s port: install the udev rule or add the user to the dialout group (see README)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Не удалось уменьшить таймер задержки USB-моста трекера: ответы приходят с опозданием (см. README)</source>
        <translation>Could not lower the latency timer of the tracker&apos;s USB bridge: replies arrive late (see README)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Драйвер FTDI не смог прочитать список USB-устройств (ошибка %1): проверьте доступ к USB (см. README)</source>
        <translation>The FTDI driver could not read the list of USB devices (error %1): check access to USB (see README)</translation>
    </message>
    <message>
        <location filename="../src/device/device_supervision.cpp" line="+12"/>
        <source>Ошибка чтения версии прошивки</source>
        <translation>Error reading the firmware version</translation>
    </message>
</context>
<context>
    <name>window</name>
    <message>
        <location filename="../src/app/about_form.cpp" line="+43"/>
        <location filename="../src/app/main_form_layout.cpp" line="+161"/>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Контроль для WiFi</source>
        <translation>Control for WiFi</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Версия %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Разработка, изготовление и продажа Orvantrix</source>
        <translation>Orvantrix: design, manufacture and sales</translation>
    </message>
    <message>
        <location filename="../src/app/demo_mode.cpp" line="+54"/>
        <source>Демонстрация на симуляторе трекера.</source>
        <translation>Demonstration on the tracker simulator.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сокет управления: %1</source>
        <translation>Control socket: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Управление: orvantrix-sim --pid %1 КОМАНДА (список команд: orvantrix-sim --help)</source>
        <translation>Control: orvantrix-sim --pid %1 COMMAND (list of commands: orvantrix-sim --help)</translation>
    </message>
    <message>
        <location filename="../src/app/inputs_page.cpp" line="+20"/>
        <source>Калибровка акселерометра</source>
        <translation>Calibrate accelerometer</translation>
    </message>
    <message>
        <location filename="../src/app/main_form.cpp" line="+32"/>
        <source>Перед первым запуском программы подключите         <byte value="xd"/>
устройство к USB и установите драйвер.</source>
        <translation>Before the first start of the program, connect the<byte value="xd"/>
device to USB and install the driver.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Библиотека FTDI не загружена: в LD_LIBRARY_PATH пустой или относительный путь, с ним она искалась бы и в рабочей папке (см. README)</source>
        <translation>FTDI&apos;s library is not loaded: LD_LIBRARY_PATH has an empty or relative path, with which it would also be searched for in the working folder (see README)</translation>
    </message>
    <message>
        <location filename="../src/app/main_form_checks.cpp" line="+40"/>
        <source>Проверка установки</source>
        <translation>Installation check</translation>
    </message>
    <message>
        <location filename="../src/app/main_form_device.cpp" line="+100"/>
        <source>Устройство подключено</source>
        <translation>Device connected</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Устройство отключено</source>
        <translation>Device disconnected</translation>
    </message>
    <message>
        <location filename="../src/app/main_form_language.cpp" line="+22"/>
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Английский перевод не загружен: тексты остаются русскими</source>
        <translation>The English translation is not loaded: texts stay in Russian</translation>
    </message>
    <message>
        <location filename="../src/app/main_form_layout.cpp" line="-75"/>
        <source>Номер:</source>
        <translation>Number:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Прошивка:</source>
        <translation>Firmware:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Версия железа:</source>
        <translation>Hardware:</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Входы/выходы</source>
        <translation>Inputs/outputs</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Параметры опроса</source>
        <translation>Polling</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Опрос состояния входов</source>
        <translation>Poll inputs</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Опрос LLS датчиков</source>
        <translation>Poll LLS sensors</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Опрос CAN шины</source>
        <translation>Poll CAN bus</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Опрос 1wire устройств</source>
        <translation>Poll 1-Wire devices</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Опрос GPS-приёмника</source>
        <translation>Poll GPS receiver</translation>
    </message>
    <message>
        <location line="+9"/>
        <location filename="../src/app/main_form_poll.cpp" line="+124"/>
        <source>Включить опрос</source>
        <translation>Start polling</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Запускать автоматически</source>
        <translation>Start automatically</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Вид</source>
        <translation>View</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../src/app/main_form_poll.cpp" line="-90"/>
        <source>Опрос завершен</source>
        <translation>Polling finished</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка при открытии устройства</source>
        <translation>Error opening the device</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Устройство не отвечает</source>
        <translation>The device does not respond</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>Ничего не выбрано для опроса</source>
        <translation>Nothing is selected for polling</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Остановить опрос</source>
        <translation>Stop polling</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Опрос запущен</source>
        <translation>Polling started</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>Устройство не подключено.</source>
        <translation>The device is not connected.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Калибровка акселерометра запущена.</source>
        <translation>Accelerometer calibration started.</translation>
    </message>
    <message>
        <location filename="../src/app/main_form_reset.cpp" line="+20"/>
        <source>Ось/колесо</source>
        <translation>Axle/wheel</translation>
    </message>
    <message>
        <location filename="../src/app/main_form_trends.cpp" line="+26"/>
        <source>Графики</source>
        <translation>Trends</translation>
    </message>
    <message>
        <location filename="../src/app/production_start.cpp" line="+24"/>
        <source>Папка отчётов «%1» недоступна для записи.</source>
        <translation>The report folder &quot;%1&quot; cannot be written to.</translation>
    </message>
    <message>
        <location filename="../src/app/window_recording_host.cpp" line="+82"/>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
</context>
</TS>
