<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>base</name>
    <message>
        <location filename="../src/base/number_text.cpp" line="+31"/>
        <source>%1 (%2 В)</source>
        <translation>%1 (%2 V)</translation>
    </message>
</context>
<context>
    <name>can</name>
    <message>
        <location filename="../src/groups/can/can_panels.h" line="+13"/>
        <source>НД</source>
        <translation>N/A</translation>
    </message>
    <message>
        <location filename="../src/groups/can/can_readings.cpp" line="+18"/>
        <source>ось %1, колесо %2</source>
        <translation>axle %1, wheel %2</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Скорость</source>
        <translation>Speed</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>км/ч</source>
        <translation>km/h</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Круиз-контроль</source>
        <translation>Cruise control</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/groups/can/can_tab.cpp" line="+96"/>
        <source>Сцепление</source>
        <translation>Clutch</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/groups/can/can_tab.cpp" line="+1"/>
        <source>Тормоз</source>
        <translation>Brake</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/groups/can/can_tab.cpp" line="+1"/>
        <source>Ручной тормоз</source>
        <translation>Parking brake</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Педаль акселератора</source>
        <translation>Accelerator pedal</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Обороты двигателя</source>
        <translation>Engine speed</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>об/мин</source>
        <translation>rpm</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Температура охлаждающей жидкости</source>
        <translation>Coolant temperature</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Температура масла</source>
        <translation>Oil temperature</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Температура топлива</source>
        <translation>Fuel temperature</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Моточасы</source>
        <translation>Engine hours</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>ч</source>
        <translation>h</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Общий пробег</source>
        <translation>Total distance</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+2"/>
        <source>м</source>
        <translation>m</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Дневной пробег</source>
        <translation>Trip distance</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Пробег до ТО</source>
        <translation>Distance to service</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>км</source>
        <translation>km</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Общий расход топлива</source>
        <translation>Total fuel used</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>л</source>
        <translation>L</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Мгновенный расход топлива</source>
        <translation>Fuel rate</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>л/ч</source>
        <translation>L/h</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Уровень топлива, ID %1</source>
        <translation>Fuel level, ID %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Уровень топлива, ID %1, АЦП</source>
        <translation>Fuel level, ID %1, ADC</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Нагрузка на ось: %1</source>
        <translation>Axle load: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>кг</source>
        <translation>kg</translation>
    </message>
    <message>
        <location filename="../src/groups/can/can_tab.cpp" line="-8"/>
        <source>Скорость (км/ч):</source>
        <translation>Speed (km/h):</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Круиз контроль</source>
        <translation>Cruise control</translation>
    </message>
    <message>
        <location line="+74"/>
        <source>Педаль акселератора (%):</source>
        <translation>Accelerator pedal (%):</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Температура:</source>
        <translation>Temperature:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Охлаждающей жидк.</source>
        <translation>Coolant</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Масла</source>
        <translation>Oil</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Топлива</source>
        <translation>Fuel</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Обороты двигателя (rmp):</source>
        <translation>Engine speed (rpm):</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Общий пробег (м):</source>
        <translation>Total distance (m):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Дневной пробег (м):</source>
        <translation>Trip distance (m):</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Моточасы (ч):</source>
        <translation>Engine hours (h):</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Пробег до ТО (км):</source>
        <translation>To service (km):</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Общий расход топлива (л):</source>
        <translation>Total fuel used (L):</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Мгновенный расход топлива (л/ч):</source>
        <translation>Fuel rate (L/h):</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Уровень топлива (%):</source>
        <translation>Fuel level (%):</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Бак</source>
        <translation>Tank</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Уровень</source>
        <translation>Level</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>АЦП</source>
        <translation>ADC</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Нагрузка на ось (кг):</source>
        <translation>Axle load (kg):</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Неизвестный параметр:</source>
        <translation>Unknown parameter:</translation>
    </message>
</context>
<context>
    <name>counters</name>
    <message>
        <location filename="../src/groups/counters/counters_readings.cpp" line="+12"/>
        <source>Счётчик %1</source>
        <translation>Counter %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Счётчик %1, частота</source>
        <translation>Counter %1, frequency</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Гц</source>
        <translation>Hz</translation>
    </message>
    <message>
        <location filename="../src/groups/counters/counters_tab.cpp" line="+13"/>
        <source>Счетчики</source>
        <translation>Counters</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Счетчик %1</source>
        <translation>Counter %1</translation>
    </message>
</context>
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
    <name>gps</name>
    <message>
        <location filename="../src/groups/gps/gps_decoder.cpp" line="+31"/>
        <source>антенна отсутствует</source>
        <translation>antenna missing</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>антенна замкнута</source>
        <translation>antenna shorted</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>антенна подключена</source>
        <translation>antenna connected</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Статус: %1</source>
        <translation>Status: %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <location filename="../src/groups/gps/gps_tab.cpp" line="+58"/>
        <source>%1 В</source>
        <translation>%1 V</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Данные о координатах и времени
приняты со спутника и достоверны.</source>
        <translation>Position and time data
from the satellites are valid.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Приём данных со спутника затруднён.
Координаты и время могут быть не 
достоверны.</source>
        <translation>Satellite reception is poor.
Position and time may be
inaccurate.</translation>
    </message>
    <message>
        <location filename="../src/groups/gps/gps_readings.cpp" line="+13"/>
        <source>GPS: координаты достоверны</source>
        <translation>GPS: position valid</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>GPS: используемые спутники</source>
        <translation>GPS: satellites used</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>GPS: широта</source>
        <translation>GPS: latitude</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>GPS: долгота</source>
        <translation>GPS: longitude</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>GPS: питание антенны</source>
        <translation>GPS: antenna supply</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>В</source>
        <translation>V</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>GPS: состояние антенны</source>
        <translation>GPS: antenna state</translation>
    </message>
    <message>
        <location filename="../src/groups/gps/gps_tab.cpp" line="-22"/>
        <source>Состояние антенны</source>
        <translation>Antenna state</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Питание антенны:</source>
        <translation>Antenna supply:</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Статус:</source>
        <translation>Status:</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Приём координат</source>
        <translation>Position fix</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Дата:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Время(UTC)</source>
        <translation>Time (UTC)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Широта:</source>
        <translation>Latitude:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Долгота:</source>
        <translation>Longitude:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Кол-во используемых спутников:</source>
        <translation>Satellites used:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Открыть на карте Google Map</source>
        <translation>Open in Google Maps</translation>
    </message>
</context>
<context>
    <name>inputs</name>
    <message>
        <location filename="../src/groups/inputs/inputs_readings.cpp" line="+9"/>
        <source>В</source>
        <translation>V</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Дискретный вход %1</source>
        <translation>Digital input %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Аналоговый вход %1, АЦП</source>
        <translation>Analog input %1, ADC</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Аналоговый вход %1</source>
        <translation>Analog input %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Аналоговый вход %1 × множитель</source>
        <translation>Analog input %1 × multiplier</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Напряжение питания, АЦП</source>
        <translation>Supply voltage, ADC</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../src/groups/inputs/inputs_tab.cpp" line="+104"/>
        <source>Напряжение питания</source>
        <translation>Supply voltage</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Резервное питание, АЦП</source>
        <translation>Backup supply, ADC</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../src/groups/inputs/inputs_tab.cpp" line="+1"/>
        <source>Резервное питание</source>
        <translation>Backup supply</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Выход %1, подтверждён трекером</source>
        <translation>Output %1, confirmed by tracker</translation>
    </message>
    <message>
        <location filename="../src/groups/inputs/inputs_tab.cpp" line="-48"/>
        <location line="+45"/>
        <location line="+1"/>
        <source>Вход %1</source>
        <translation>Input %1</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>%1 (%2 В)</source>
        <translation>%1 (%2 V)</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Выход %1</source>
        <translation>Output %1</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Дискретные входы</source>
        <translation>Digital inputs</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Аналоговые входы</source>
        <translation>Analog inputs</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Дискретные выходы</source>
        <translation>Digital outputs</translation>
    </message>
</context>
<context>
    <name>lls</name>
    <message>
        <location filename="../src/groups/lls/lls_readings.cpp" line="+12"/>
        <source>Датчик LLS %1, уровень</source>
        <translation>LLS sensor %1, level</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Датчик LLS %1, температура</source>
        <translation>LLS sensor %1, temperature</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Датчик LLS %1 отвечает</source>
        <translation>LLS sensor %1 responds</translation>
    </message>
    <message>
        <location filename="../src/groups/lls/lls_tab.cpp" line="+42"/>
        <source>Датчик %1</source>
        <translation>Sensor %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Темпер.</source>
        <translation>Temp.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Уровень</source>
        <translation>Level</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Адрес</source>
        <translation>Addr.</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Датчики уровня топлива LLS</source>
        <translation>LLS fuel level sensors</translation>
    </message>
</context>
<context>
    <name>onewire</name>
    <message>
        <location filename="../src/groups/onewire/onewire_decoder.cpp" line="+13"/>
        <location filename="../src/groups/onewire/onewire_tab.cpp" line="+49"/>
        <source>Темп.: %1 °</source>
        <translation>Temp.: %1 °</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../src/groups/onewire/onewire_tab.cpp" line="-4"/>
        <source>Д??</source>
        <translation>S??</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Д1</source>
        <translation>S1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Д2</source>
        <translation>S2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Д3</source>
        <translation>S3</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Д4</source>
        <translation>S4</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Д5</source>
        <translation>S5</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Д6</source>
        <translation>S6</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Д7</source>
        <translation>S7</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Д8</source>
        <translation>S8</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Считан iButton: %1</source>
        <translation>iButton read: %1</translation>
    </message>
    <message>
        <location filename="../src/groups/onewire/onewire_readings.cpp" line="+12"/>
        <source>Датчик 1-Wire %1, температура</source>
        <translation>1-Wire sensor %1, temperature</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Датчик 1-Wire %1 найден</source>
        <translation>1-Wire sensor %1 found</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Ключ iButton приложен</source>
        <translation>iButton key touched</translation>
    </message>
    <message>
        <location filename="../src/groups/onewire/onewire_tab.cpp" line="+13"/>
        <source>Адрес</source>
        <translation>Addr.</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Датчики температуры</source>
        <translation>Temperature sensors</translation>
    </message>
</context>
<context>
    <name>window</name>
    <message>
        <location filename="../src/app/about_form.cpp" line="+44"/>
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
