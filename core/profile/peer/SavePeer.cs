// The platform's own binary formatter as a peer for our save files: it builds `Save` records from a
// small script of list and member operations, serialises them, and reads ours back. Compiled as
// "Assembly-CSharp" so that the library text in the stream is the one the game writes.
//
//   SavePeer.exe write SCRIPT OUT    run SCRIPT on a new Save, serialise it to OUT
//   SavePeer.exe read IN [OUT]       deserialise IN, print its values; with OUT, serialise it again
//   SavePeer.exe stamp               print the current local time's binary date form
//   SavePeer.exe age STAMP           print the seconds from STAMP to now, as local times
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class Save
{
    public List<string> unlockedGames;
    public int coins;
    public int highScore;
    public int energy;
    public string savedTimeStr;
    public float energyTimer;
    public int fullRefills;
    public bool seenTutorial;
    public bool hasPerformedChecks;
    public bool hasSignedIn;
    public bool hasFacebookBonus;
    public bool hasTwitterBonus;
    public bool doubleGameCoins;
    public bool bgMusicBool;
    public bool bgEffectsBool;
    public bool notificationsBool;
    public int reviewCount;
    public bool reviewIncreased;
    public int notificationSentId;

    public Save()
    {
        unlockedGames = new List<string>();
        notificationsBool = true;
        notificationSentId = -1;
        savedTimeStr = "";
    }
}

public static class SavePeer
{
    // Titles in the game are literals, so equal texts are one object; interning gives the same
    // identity, and so the same member references, for texts read from a script.
    static string Text(string s) { return string.Intern(s); }

    static void Run(Save save, string line)
    {
        int space = line.IndexOf(' ');
        string op = space < 0 ? line : line.Substring(0, space);
        string arg = space < 0 ? "" : line.Substring(space + 1);
        List<string> list = save.unlockedGames;
        switch (op)
        {
            case "list.new": save.unlockedGames = new List<string>(); return;
            case "list.capacity": save.unlockedGames = new List<string>(int.Parse(arg)); return;
            case "list.from":
            {
                string[] items = arg.Length == 0 ? new string[0] : arg.Split('|');
                for (int i = 0; i < items.Length; ++i) items[i] = Text(items[i]);
                save.unlockedGames = new List<string>(items);
                return;
            }
            case "list.add": list.Add(Text(arg)); return;
            case "list.insert":
            {
                int sp = arg.IndexOf(' ');
                list.Insert(int.Parse(arg.Substring(0, sp)), Text(arg.Substring(sp + 1)));
                return;
            }
            case "list.set":
            {
                int sp = arg.IndexOf(' ');
                list[int.Parse(arg.Substring(0, sp))] = Text(arg.Substring(sp + 1));
                return;
            }
            case "list.remove": list.Remove(arg); return;
            case "list.removeat": list.RemoveAt(int.Parse(arg)); return;
            case "list.sort": list.Sort(); return;
            case "list.clear": list.Clear(); return;
            case "savedTimeStr": save.savedTimeStr = Text(arg); return;
        }
        FieldInfo field = typeof(Save).GetField(op);
        if (field == null) throw new ArgumentException("unknown operation: " + op);
        if (field.FieldType == typeof(int)) field.SetValue(save, int.Parse(arg, CultureInfo.InvariantCulture));
        else if (field.FieldType == typeof(bool)) field.SetValue(save, bool.Parse(arg));
        else if (field.FieldType == typeof(float))
            field.SetValue(save, BitConverter.ToSingle(BitConverter.GetBytes(
                uint.Parse(arg, NumberStyles.HexNumber, CultureInfo.InvariantCulture)), 0));
        else throw new ArgumentException("unsupported member: " + op);
    }

    static string Describe(Save save)
    {
        StringBuilder text = new StringBuilder();
        List<string> list = save.unlockedGames;
        FieldInfo version = typeof(List<string>).GetField("_version", BindingFlags.NonPublic | BindingFlags.Instance);
        text.Append("unlockedGames.count ").Append(list.Count).Append('\n');
        text.Append("unlockedGames.capacity ").Append(list.Capacity).Append('\n');
        text.Append("unlockedGames.version ").Append(version.GetValue(list)).Append('\n');
        for (int i = 0; i < list.Count; ++i) text.Append("unlockedGames ").Append(list[i]).Append('\n');
        foreach (FieldInfo field in typeof(Save).GetFields())
        {
            object value = field.GetValue(save);
            if (field.FieldType == typeof(List<string>)) continue;
            text.Append(field.Name).Append(' ');
            if (value is float)
                text.Append(BitConverter.ToUInt32(BitConverter.GetBytes((float)value), 0).ToString("x8"));
            else if (value is bool) text.Append((bool)value ? "true" : "false");
            else if (value is int) text.Append(((int)value).ToString(CultureInfo.InvariantCulture));
            else text.Append((string)value);
            text.Append('\n');
        }
        return text.ToString();
    }

    static int Main(string[] args)
    {
        try
        {
            BinaryFormatter formatter = new BinaryFormatter();
            if (args.Length == 3 && args[0] == "write")
            {
                Save save = new Save();
                foreach (string line in File.ReadAllLines(args[1]))
                    if (line.Length > 0) Run(save, line);
                using (FileStream stream = File.Create(args[2])) formatter.Serialize(stream, save);
                return 0;
            }
            if ((args.Length == 2 || args.Length == 3) && args[0] == "read")
            {
                Save save;
                using (FileStream stream = File.OpenRead(args[1])) save = (Save)formatter.Deserialize(stream);
                Console.Out.Write(Describe(save));
                if (args.Length == 3)
                    using (FileStream stream = File.Create(args[2])) formatter.Serialize(stream, save);
                return 0;
            }
            if (args.Length == 1 && args[0] == "stamp")
            {
                Console.Out.WriteLine(DateTime.Now.ToBinary().ToString(CultureInfo.InvariantCulture));
                return 0;
            }
            if (args.Length == 2 && args[0] == "age")
            {
                DateTime then = DateTime.FromBinary(long.Parse(args[1], CultureInfo.InvariantCulture));
                Console.Out.WriteLine((DateTime.Now - then).TotalSeconds.ToString("R", CultureInfo.InvariantCulture));
                return 0;
            }
            Console.Error.WriteLine("usage: SavePeer.exe write SCRIPT OUT | read IN [OUT] | stamp | age STAMP");
            return 2;
        }
        catch (Exception e)
        {
            Console.Error.WriteLine("SavePeer: " + e.GetType().Name + ": " + e.Message);
            return 1;
        }
    }
}
