"""安装说明.txt, the note beside the folder in the zip, is what a teacher reads before and after
installing: it must be writable in code page 936 (scripts/package writes it so) and keep each
thing a teacher cannot find out alone."""
import sys

note = open(sys.argv[1], encoding="utf-8").read()
problems = []
try:
    note.encode("gbk")
except UnicodeEncodeError as e:
    problems.append("not writable in code page 936: %r" % note[e.start:e.end])
# What the teacher must be told, each with the words that tell it.
topics = [
    ("unblock the zip", "解除锁定"),
    ("unpack before running uninstall.exe", "不要在压缩包里直接双击 uninstall.exe"),
    ("run uninstall.exe as administrator where Word runs so", "以管理员身份运行"),
    ("Word's COM add-ins list", "COM 加载项"),
    ("Office's disabled items, which 重新安装 does not clear", "“重新安装”不会清除 Office 的禁用项目列表"),
    ("Word 2003's menu", "Velmora主菜单"),
    ("not to move the folder or run it from a USB stick", "U 盘"),
    ("重新安装 again after moving the folder", "移动以后"),
    ("each Windows account installs for itself", "每个 Windows 帐户各自安装"),
    ("the keys Velmora takes in every program", "在所有程序中都归 Velmora 使用"),
    ("a slide show started from PowerPoint's own button", "幻灯片放映"),
]
for topic, words in topics:
    if words not in note:
        problems.append("does not say: %s (%s)" % (topic, words))
# The files that hold the teacher's own rules, pictures, presets, equations and template.
for kept in ("Config.XML", "Pic 文件夹", "picData.xml", "adData.txt", "vleq.db", "VudiZede.dot"):
    if kept not in note.split("升级到新版本")[-1]:
        problems.append("the upgrade does not name %s among the files to keep" % kept)
for p in problems:
    print("安装说明.txt:", p)
sys.exit(1 if problems else 0)
