// An independent reader and writer of the saved garages file, on the runtime's own binary object
// serialiser. The assembly is named after the game's code library so that type names in the
// stream resolve to these classes.
//   mono DriveTown.exe write CASE FILE   writes one of the cases below
//   mono DriveTown.exe read FILE         prints the file's lists in the dump form
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[assembly: AssemblyVersion("1.0.0.0")]

[Serializable]
public class WareHouse {
  public List<int> availableVehicles;
}

[Serializable]
public class PlayerGarage {
  public int parkedVehicle;
}

[Serializable]
public class SaveData {
  public List<WareHouse> warehouses;
  public List<PlayerGarage> playerGarages;
}

public static class Check {
  static WareHouse House(params int[] v) {
    return new WareHouse { availableVehicles = v == null ? null : new List<int>(v) };
  }

  static SaveData Case(string name) {
    var d = new SaveData { warehouses = new List<WareHouse>(), playerGarages = new List<PlayerGarage>() };
    switch (name) {
      case "empty":
        break;
      case "several":
        d.warehouses.Add(House(0, 3, 7));
        d.warehouses.Add(House(2));
        d.warehouses.Add(House(5, 1, -4, 2147483647));
        d.playerGarages.Add(new PlayerGarage { parkedVehicle = 4 });
        d.playerGarages.Add(new PlayerGarage { parkedVehicle = -1 });
        d.playerGarages.Add(new PlayerGarage { parkedVehicle = 9 });
        break;
      case "empty-inner":
        d.warehouses.Add(House());
        d.warehouses.Add(House(6));
        break;
      case "null-inner":
        d.warehouses.Add(House(1, 2));
        d.warehouses.Add(House(null));
        d.playerGarages.Add(new PlayerGarage { parkedVehicle = 3 });
        break;
      case "null-lists":
        d.warehouses = null;
        d.playerGarages = null;
        break;
      case "null-elements": {
        // Four of each, added one by one: a list's array then holds exactly its elements and its
        // change counter equals its count, as ours do.
        var v = new List<int>();
        foreach (var i in new[] { 8, 1, 4, 2 }) v.Add(i);
        d.warehouses.Add(new WareHouse { availableVehicles = v });
        d.warehouses.Add(null);
        d.warehouses.Add(null);
        d.warehouses.Add(House(null));
        d.playerGarages.Add(null);
        d.playerGarages.Add(new PlayerGarage { parkedVehicle = 7 });
        d.playerGarages.Add(null);
        d.playerGarages.Add(null);
        break;
      }
      case "shared": {
        // One object in several places: the serialiser writes it once and refers to it again.
        var v = new List<int> { 3, 5 };
        var h = new WareHouse { availableVehicles = v };
        var g = new PlayerGarage { parkedVehicle = 1 };
        d.warehouses.Add(h);
        d.warehouses.Add(h);
        d.warehouses.Add(new WareHouse { availableVehicles = v });
        d.playerGarages.Add(g);
        d.playerGarages.Add(g);
        break;
      }
      default:
        throw new ArgumentException("unknown case " + name);
    }
    return d;
  }

  static string Dump(SaveData d) {
    var s = new StringBuilder("warehouses=");
    if (d.warehouses == null) {
      s.Append("null");
    } else {
      s.Append("[");
      for (int i = 0; i < d.warehouses.Count; ++i) {
        if (i > 0) s.Append(",");
        var w = d.warehouses[i];
        if (w == null) { s.Append("none"); continue; }
        if (w.availableVehicles == null) { s.Append("null"); continue; }
        s.Append("[" + string.Join(",", w.availableVehicles) + "]");
      }
      s.Append("]");
    }
    s.Append(" garages=");
    if (d.playerGarages == null) {
      s.Append("null");
    } else {
      var g = new List<string>();
      foreach (var p in d.playerGarages) g.Add(p == null ? "none" : p.parkedVehicle.ToString());
      s.Append("[" + string.Join(",", g) + "]");
    }
    return s.ToString();
  }

  public static int Main(string[] args) {
    try {
      var f = new BinaryFormatter();
      if (args.Length == 3 && args[0] == "write") {
        using (var stream = File.Create(args[2])) f.Serialize(stream, Case(args[1]));
        Console.WriteLine(Dump(Case(args[1])));
        return 0;
      }
      if (args.Length == 2 && args[0] == "read") {
        using (var stream = File.OpenRead(args[1])) Console.WriteLine(Dump((SaveData)f.Deserialize(stream)));
        return 0;
      }
      Console.Error.WriteLine("usage: DriveTown.exe write CASE FILE | read FILE");
      return 2;
    } catch (Exception e) {
      Console.Error.WriteLine(e.GetType().Name + ": " + e.Message);
      return 1;
    }
  }
}
